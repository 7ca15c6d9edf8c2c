// The yardstick for kvfront's start-up: a bare FLTK window of the frame's client size at the
// frame's place, shown at once.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

int main() {
    Fl_Double_Window window(75, 8, 570, 570, "Bare");
    window.end();
    window.show();
    return Fl::run();
}

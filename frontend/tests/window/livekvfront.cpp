/*
 * Builds kvfront inside the test process. The constructor prepares the work folder, points the
 * environment and current folder at it, rebuilds the application with the FLTK backend and kvmain,
 * and waits until the frame is visible before creating XInput on it. Windows are found by id
 * through the current application, and their widgets through the backend. The destructor tears
 * these down in reverse and restores the previous folder.
 */
#include "livekvfront.h"

#include "kvmain.h"
#include "ocl/application.h"
#include "ocl/fltkbackend.h"
#include "ocl/window.h"
#include "screenshot.h"
#include "windowids.h"
#include "xsession.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <stdexcept>

namespace {

// The process's environment as KvfrontSession gives the program its own.
void useSetup(const std::filesystem::path& folder, const KvfrontSetup& setup) {
    setenv("USER_INI", (folder / "user.ini").c_str(), 1);
    setenv("TEMP", setup.temp.c_str(), 1);
    unsetenv("TMP");
    unsetenv("TMPDIR");
    // The process's current folder changes for the object's lifetime.
    std::filesystem::current_path(folder);
}

}  // namespace

LiveKvfront::LiveKvfront(const KvfrontSetup& setup) : previousFolder_(std::filesystem::current_path()) {
    prepareWorkFolder(dir_.path(), setup);
    useSetup(dir_.path(), setup);
    // Clears windows left by an earlier instance, so lookups by id find only this one's.
    ICurrentApplication::current().reset();
    backend_ = std::make_unique<FltkBackend>();
    main_ = std::make_unique<kvmain>();
    main_->initializePart();
    if (main_->startFailure()) throw std::runtime_error("kvfront did not start: " + *main_->startFailure());
    IWindow* frame = ICurrentApplication::current().windowWithId(kvid::frame);
    frameWindow_ = frame ? widget(*frame).as_window() : nullptr;
    if (!frameWindow_) throw std::runtime_error("kvfront made no frame");
    while (!frameWindow_->visible()) Fl::wait(0.01);
    XInput::settle();
    input_ = std::make_unique<XInput>(*frameWindow_);
}

LiveKvfront::~LiveKvfront() {
    // Input is released first, and the backend last, after kvmain's windows are gone.
    input_.reset();
    main_.reset();
    backend_.reset();
    Fl::flush();  // the X server drops the frame now, so no later test finds it by its title
    ICurrentApplication::current().reset();
    std::filesystem::current_path(previousFolder_);
}

IWindow& LiveKvfront::window(unsigned long offset) const {
    // Ids are kvid offsets from the frame's id.
    IWindow* found = ICurrentApplication::current().windowWithId(kvid::frame + offset);
    if (!found) throw std::logic_error("no window of offset " + std::to_string(offset));
    return *found;
}

Fl_Widget& LiveKvfront::widget(const IWindow& window) const {
    Fl_Widget* shown = backend_->widgetOf(window);
    if (!shown) throw std::logic_error("window without a widget: " + std::to_string(window.id()));
    return *shown;
}

void LiveKvfront::turnTo(int pageIndex) {
    const auto [x, y] = tabMiddle(pageIndex);
    input_->click(x, y);
}

void LiveKvfront::clickOn(const IWindow& control) {
    const Fl_Widget& shown = widget(control);
    // Clicks at the widget's centre, in the frame's coordinates.
    input_->click(shown.x() + shown.w() / 2, shown.y() + shown.h() / 2);
}

void LiveKvfront::type(const std::string& text) { input_->type(text); }

void LiveKvfront::key(const std::string& keys) { input_->key(keys); }

RgbaImage LiveKvfront::screenshot() const {
    // Lets pending input and drawing finish before the capture.
    XInput::settle();
    return captureWindow(*frameWindow_);
}

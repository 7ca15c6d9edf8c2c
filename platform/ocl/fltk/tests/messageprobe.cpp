// Shows one message box through the class library and its FLTK backend on the display DISPLAY
// names: "messageprobe TITLE TEXT". Ends with status 0 once the box is answered, 2 without a
// display; a fault in showing it ends it otherwise.
#include "ocl/dialogs.h"
#include "ocl/fltkbackend.h"

namespace {
constexpr int kUsage = 2;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !FltkBackend::openDisplay()) return kUsage;
    FltkBackend backend;
    IMessageBox(nullptr).setTitle(argv[1]).show(IString(argv[2]), IMessageBox::information);
    return 0;
}

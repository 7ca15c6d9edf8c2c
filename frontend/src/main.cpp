// kvfront: attaches the display (without one it says which and ends), makes the main part, sends
// it ready and runs the message loop until the frame closes.
#include "kvmain.h"
#include "ocl/application.h"
#include "ocl/dialogs.h"
#include "ocl/fltkbackend.h"
#include "os2/printable.h"
#include "os2/standardfiles.h"

#include <csignal>
#include <iostream>
#include <memory>

namespace {

constexpr int kStartFailed = 1;

// Lives until the process ends; never torn down by static destruction, so "Exit" may end the
// process from inside one of its callbacks.
FltkBackend* attachDisplay() {
    if (!FltkBackend::openDisplay()) return nullptr;
    return new FltkBackend;
}

std::string noDisplayMessage() {
    const std::string name = FltkBackend::displayName();
    if (name.empty()) return "kvfront: cannot open display: DISPLAY is not set";
    return "kvfront: cannot open display " + os2::printable(name);
}

}  // namespace

int main(int argc, char** argv) {
    os2::fillClosedStandardDescriptors();
    // A file-size limit then fails the write (EFBIG), which is reported, instead of ending the
    // program with the user's work.
    std::signal(SIGXFSZ, SIG_IGN);
    ICurrentApplication::current().setArgs(argc, argv);
    if (!attachDisplay()) {
        std::cerr << noDisplayMessage() << '\n';
        return kStartFailed;
    }
    auto mainPart = std::make_unique<kvmain>();
    mainPart->notifyObservers(IVBMiscellaneousIds::readyId);
    if (const auto& failure = mainPart->startFailure()) {
        IMessageBox(nullptr)
            .setTitle("KavrunGui")
            .show(IString("Can't start: " + *failure), IMessageBox::information);
        return kStartFailed;
    }
    mainPart->run();
    mainPart.reset();
    return 0;
}

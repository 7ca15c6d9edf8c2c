// Linked into a program that is to show its windows: when the program starts with a display
// the FLTK backend is attached before any window exists; without one the program runs
// headless.
#include "ocl/fltkbackend.h"

namespace {

FltkBackend* startDisplay() {
    if (!FltkBackend::openDisplay()) return nullptr;
    static FltkBackend backend;
    return &backend;
}

[[maybe_unused]] FltkBackend* const started = startDisplay();

}  // namespace

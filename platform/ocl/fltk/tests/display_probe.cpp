// Started with the display object linked in: reports whether the backend was attached.
// "attached" expects a backend (skips without a display), "headless" expects none.
#include "ocl/application.h"
#include "ocl/fltkbackend.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    constexpr int skipped = 77;
    const bool attached = ICurrentApplication::current().backend() != nullptr;
    const std::string_view expected = argc > 1 ? argv[1] : "";
    if (expected == "attached" && !attached && !FltkBackend::openDisplay()) {
        std::puts("no X display: skipped");
        return skipped;
    }
    std::puts(attached ? "attached" : "headless");
    return (expected == "attached") == attached ? 0 : 1;
}

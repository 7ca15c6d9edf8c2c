#include "ocl/iconstore.h"

#include <deque>

namespace {
// A deque keeps every image where it is while more are added.
std::deque<RgbaImage>& images() {
    static std::deque<RgbaImage> store;
    return store;
}
}  // namespace

namespace iconstore {

unsigned long add(RgbaImage image) {
    images().push_back(std::move(image));
    return images().size();
}

const RgbaImage* find(unsigned long handle) {
    if (handle == 0 || handle > images().size()) return nullptr;
    return &images()[handle - 1];
}

}  // namespace iconstore

/*
 * Resource libraries and loaded icons or bitmaps get numbers from two process-wide lists. A
 * library's handle is its 1-based place in the name list, and a resource's handle is
 * firstResourceHandle plus its index in the loaded list. Loading the same library, kind and id
 * again gives the same handle. resourceOf maps a handle back to its id only when the handle came
 * from here with the matching kind.
 */
#include "ocl/resources.h"

#include <vector>

namespace {

// Resource handles live in their own numbering, far above those of other makers of icons.
constexpr unsigned long firstResourceHandle = 0x40000000;

std::vector<IString>& libraryNames() {
    // Function-local statics create each list on first use and keep it for the whole process.
    static std::vector<IString> names;
    return names;
}

std::vector<IResourceId>& loadedResources() {
    static std::vector<IResourceId> resources;
    return resources;
}

unsigned long handleFor(const IResourceId& wanted) {
    auto& resources = loadedResources();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const IResourceId& r = resources[i];
        if (r.libraryName == wanted.libraryName && r.kind == wanted.kind && r.id == wanted.id)
            return firstResourceHandle + i;
    }
    resources.push_back(wanted);
    // A new resource goes at the end, so the third distinct resource gets firstResourceHandle + 2.
    return firstResourceHandle + resources.size() - 1;
}

std::optional<IResourceId> resourceFor(unsigned long handle, IResourceId::Kind kind) {
    const auto& resources = loadedResources();
    // Handles below the range or past the last loaded resource give nothing, as does a handle of
    // the other kind.
    if (handle < firstResourceHandle || handle - firstResourceHandle >= resources.size())
        return std::nullopt;
    const IResourceId& found = resources[handle - firstResourceHandle];
    if (found.kind != kind) return std::nullopt;
    return found;
}

}  // namespace

IResourceLibrary::IResourceLibrary(IString name) : name_(std::move(name)) {
    // An empty name is never entered in the list.
    if (name_.isEmpty()) return;
    auto& names = libraryNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name_) handle_ = i + 1;
    if (handle_ == 0) {
        names.push_back(name_);
        // A new name is appended and takes its 1-based place, so the first library gets 1.
        handle_ = names.size();
    }
}

IPointerHandle IResourceLibrary::loadIcon(unsigned long iconId) const {
    return IPointerHandle(handleFor({name_, IResourceId::Kind::icon, iconId}));
}

IBitmapHandle IResourceLibrary::loadBitmap(unsigned long bitmapId) const {
    return IBitmapHandle(handleFor({name_, IResourceId::Kind::bitmap, bitmapId}));
}

std::optional<IResourceId> IResourceLibrary::resourceOf(IPointerHandle icon) {
    return resourceFor(icon.asUnsigned(), IResourceId::Kind::icon);
}

std::optional<IResourceId> IResourceLibrary::resourceOf(IBitmapHandle bitmap) {
    return resourceFor(bitmap.asUnsigned(), IResourceId::Kind::bitmap);
}

/*
 * Builds the frame window part and handles its resource libraries. A class-wide default library is
 * made lazily from a remembered name. The frame's own library refreshes the implementation's
 * resources and notifies observers when its handle changes. The constructor makes the
 * implementation and lets it build the contents before loading defaults. The destructor drops the
 * implementation before the frame's own members and base go.
 */
#include "kvgui.h"

#include "kvguiImpl.h"
#include "ocl/parts.h"
#include "windowids.h"

namespace {

// Class-wide: the default library's name and the library made for it or set.
struct DefaultLibrary {
    IString name;
    std::unique_ptr<IResourceLibrary> library;
};

DefaultLibrary& defaults() {
    // One function-local static, made on first use, so every caller shares the same name and
    // library.
    static DefaultLibrary shared;
    return shared;
}

const IResourceLibrary kOwnResources;

}  // namespace

kvgui::kvgui(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
             const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), impl_(std::make_unique<kvguiImpl>()) {
    impl_->initializeWithOwner(this);
    loadDefaults();
}

kvgui::~kvgui() { impl_.reset(); }

kvgui& kvgui::initializePart() {
    notifyObservers(IVBMiscellaneousIds::readyId);
    return *this;
}

IString kvgui::defaultTitle() { return "Kavrun Gui"; }
unsigned long kvgui::defaultId() { return kvid::mainPart; }
IWindow::Style kvgui::defaultStyle() { return IFrameWindow::defaultStyle() | IFrameWindow::dialogBorder; }
IRectangle kvgui::defaultFramingSpec() { return IRectangle(8, 8, 592, 600); }

const IResourceLibrary& kvgui::defaultResourceLibrary() {
    DefaultLibrary& shared = defaults();
    // A library is made from the name only when none is held and a name is remembered; later calls
    // reuse it.
    if (!shared.library && !shared.name.isEmpty())
        shared.library = std::make_unique<IDynamicLinkLibrary>(shared.name.c_str());
    return shared.library ? *shared.library : kOwnResources;
}

void kvgui::setDefaultResourceLibrary(const IResourceLibrary& library) {
    defaults().library = std::make_unique<IResourceLibrary>(library);
}

void kvgui::setDefaultResourceLibrary(const char* name, IDynamicLinkLibrary::ESearchLocation location) {
    DefaultLibrary& shared = defaults();
    // A null or empty name falls back to the remembered name; the held library is dropped either
    // way, so with both empty the program's own resources answer.
    const IString wanted = name && *name ? IString(name) : shared.name;
    shared.library.reset();
    if (!wanted.isEmpty()) shared.library = std::make_unique<IDynamicLinkLibrary>(wanted.c_str(), location);
}

kvgui& kvgui::setResourceLibrary(const IResourceLibrary& library) {
    // Compared before the assignment, since afterwards both handles would match.
    const bool differs = library.handle() != library_.handle();
    library_ = library;
    if (differs) {
        impl_->refreshResources();
        notifyObservers(resourceLibraryId);
    }
    return *this;
}

kvgui& kvgui::setResourceLibrary(const char* name, IDynamicLinkLibrary::ESearchLocation location) {
    if (!name || !*name) return setResourceLibrary(defaultResourceLibrary());
    return setResourceLibrary(IDynamicLinkLibrary(name, location));
}

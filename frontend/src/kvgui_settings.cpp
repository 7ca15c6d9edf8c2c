// The settings text engine as the frame's members: the Config editor's text on one side, the
// System and Sound pages' controls on the other; and the resources offered anew.
#include "editorlines.h"
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/settingstext.h"
#include "ocl/buttons.h"
#include "ocl/imagecontrols.h"
#include "ocl/multilineedit.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "windowids.h"

namespace {

// The settings controls as the reader sets them; each builds its page first when needed.
class PageControls : public SettingControls {
public:
    explicit PageControls(kvguiImpl& impl) : impl_(impl) {}

    void setSelected(std::size_t row, bool selected) override {
        dynamic_cast<ICheckBox&>(impl_.settingWindow(row)).select(selected);
    }
    void setText(std::size_t row, const std::string& text) override {
        IWindow& control = impl_.settingWindow(row);
        if (auto* spin = dynamic_cast<IBaseSpinButton*>(&control)) {
            spin->setText(IString(text));
        } else {
            dynamic_cast<IEntryField&>(control).setText(IString(text));
        }
    }

private:
    kvguiImpl& impl_;
};

}  // namespace

// The controls write nothing back while they are set from the text.
void kvgui::readConfText(std::string text) {
    kvguiImpl::ParseGuard reading(*impl_);
    PageControls controls(*impl_);
    ::readConfText(text, controls);
}

void kvgui::setConfValue(const std::string& section, const std::string& key, const std::string& value) {
    EditorLines config(impl_->configEditor());
    ::setConfValue(config, section, key, value);
}

void kvgui::setConfFlag(const std::string& section, const std::string& key, bool flag) {
    EditorLines config(impl_->configEditor());
    ::setConfFlag(config, section, key, flag);
}

std::optional<std::string> kvgui::valueOfKey(const std::string& section, const std::string& key) {
    return ::valueOfKey(impl_->configEditor().text().str(), section, key);
}

// The library is first set before the contents exist; then there is nothing to refresh. Each
// spin button is emptied before its values are offered again, so none is offered twice.
void kvguiImpl::refreshResources() {
    if (!frame_) return;
    const IResourceLibrary& library = frame_->resourceLibrary();
    frame_->setIcon(library.loadIcon(kvid::frameIcon));
    if (programIcon_) programIcon_->setIcon(library.loadIcon(kvid::programPageIcon));
    for (const auto& window : windows_) {
        if (auto* picture = dynamic_cast<IBitmapControl*>(window.get())) {
            picture->setBitmap(library.loadBitmap(kvid::pictureBitmap));
        } else if (auto* spin = dynamic_cast<ITextSpinButton*>(window.get())) {
            const std::vector<IString> values = spin->items();
            spin->removeAll();
            for (const IString& value : values) spin->addAsLast(value);
        }
    }
}

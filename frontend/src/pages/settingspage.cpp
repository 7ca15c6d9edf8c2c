// What the System and Sound pages share: building a page from its table, the settings controls
// by their row of the settings table, and the one writer every settings control reports to.
#include "settingspage.h"

#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/settingstable.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

namespace {
const std::vector<std::string> kEatmemSizes = {"8", "16", "32", "64", "128", "256", "512"};
const char* const kFirstEatmemSize = "64";
}  // namespace

void kvguiImpl::makeSettingsPageWindows(ICanvas& canvas, std::span<const SettingsPageWindow> layout) {
    settingWindows_.resize(settingsTable().size());
    for (const SettingsPageWindow& w : layout) {
        const IRectangle& rect = w.rect;
        switch (w.kind) {
            case PageWindowKind::groupBox:
                keep(std::make_unique<IGroupBox>(idOf(w.offset), &canvas, &canvas, rect)).setText(w.text);
                break;
            case PageWindowKind::label:
                keep(std::make_unique<IStaticText>(idOf(w.offset), &canvas, &canvas, rect,
                                                   IStaticText::defaultStyle() | w.extraStyle))
                    .setText(w.text);
                break;
            case PageWindowKind::setting: makeSettingControl(canvas, w); break;
            case PageWindowKind::closeOnExit: closeOnExit_ = &makeCheckBox(canvas, w, w.text); break;
            case PageWindowKind::eatmem: eatmem_ = &makeCheckBox(canvas, w, w.text); break;
            case PageWindowKind::eatmemSize:
                eatmemSize_ = &makeSpinButton(canvas, w, kEatmemSizes, kFirstEatmemSize);
                eatmemSize_->disable();
                break;
        }
    }
}

ICheckBox& kvguiImpl::makeCheckBox(ICanvas& canvas, const SettingsPageWindow& w, const std::string& text) {
    auto& box = keep(std::make_unique<ICheckBox>(idOf(w.offset), &canvas, &canvas, w.rect,
                                                 ICheckBox::defaultStyle() | w.extraStyle));
    box.enableNotification();
    box.setText(IString(text));
    return box;
}

ITextSpinButton& kvguiImpl::makeSpinButton(ICanvas& canvas, const SettingsPageWindow& w,
                                           const std::vector<std::string>& items, const std::string& first) {
    auto& spin = keep(std::make_unique<ITextSpinButton>(idOf(w.offset), &canvas, &canvas, w.rect,
                                                        ITextSpinButton::defaultStyle() | w.extraStyle));
    spin.enableNotification();
    for (const std::string& item : items) spin.addAsLast(IString(item));
    spin.setText(IString(first));
    return spin;
}

void kvguiImpl::makeSettingControl(ICanvas& canvas, const SettingsPageWindow& w) {
    const std::size_t row = settingRowAtOffset(w.offset).value();
    const Setting& s = settingsTable()[row];
    switch (s.kind) {
        case ControlKind::checkBox: settingWindows_[row] = &makeCheckBox(canvas, w, s.label); break;
        case ControlKind::spinButton:
            settingWindows_[row] = &makeSpinButton(canvas, w, s.offered, s.initial);
            break;
        case ControlKind::entryField: {
            IEntryField& entry = makeEntry(canvas, w.offset, w.rect, w.extraStyle);
            entry.setText(IString(s.initial));
            settingWindows_[row] = &entry;
            break;
        }
    }
}

void kvguiImpl::connectSettingWriters(std::span<const unsigned long> offsets) {
    for (const unsigned long offset : offsets) {
        const std::size_t row = settingRowAtOffset(offset).value();
        const bool onText = writeTrigger(settingsTable()[row].kind) == WriteTrigger::textChanged;
        connect(*settingWindows_[row], onText ? IBaseSpinButton::textId : IWindow::focusId,
                &kvguiImpl::settingChanged);
    }
}

IWindow& kvguiImpl::settingWindow(std::size_t row) {
    if (row >= settingWindows_.size() || !settingWindows_[row]) {
        if (settingsTable().at(row).page == SettingsPage::system) makeSystemPage();
        if (settingsTable().at(row).page == SettingsPage::sound) makeSoundPage();
    }
    return *settingWindows_.at(row);
}

IWindow& kvguiImpl::windowAt(unsigned long offset) {
    return settingWindow(settingRowAtOffset(offset).value());
}

ICheckBox& kvguiImpl::checkBoxAt(unsigned long offset) { return dynamic_cast<ICheckBox&>(windowAt(offset)); }

namespace {

// A check box's or an entry field's value, to tell whether the user changed it.
std::string shownValue(const IWindow& control) {
    if (const auto* box = dynamic_cast<const ICheckBox*>(&control)) return box->isSelected() ? "1" : "0";
    return dynamic_cast<const IEntryField&>(control).text().str();
}

}  // namespace

// One writer for the 45 controls: the source's window id names its row. A check box or an
// entry field writes when it loses the focus, and only when the user changed it since it took
// the focus, so passing through writes nothing; a spin button writes at every change of its
// text. Nothing is written back while a read or a parse sets the controls.
void kvguiImpl::settingChanged(const INotificationEvent& event) {
    if (isParsing()) return;
    const auto& source = dynamic_cast<const IWindow&>(event.notifier());
    const auto row = settingRowAtOffset(source.id() - windowIdBase_);
    if (!row) return;
    const Setting& s = settingsTable()[*row];
    if (writeTrigger(s.kind) == WriteTrigger::focusLost &&
        !changedWhileFocused(event, settingAtFocus_, shownValue(source)))
        return;
    switch (s.kind) {
        case ControlKind::checkBox:
            frame_->setConfFlag(s.section, s.key, dynamic_cast<const ICheckBox&>(source).isSelected());
            break;
        case ControlKind::spinButton:
            frame_->setConfValue(s.section, s.key, dynamic_cast<const IBaseSpinButton&>(source).text().str());
            break;
        case ControlKind::entryField:
            frame_->setConfValue(s.section, s.key, dynamic_cast<const IEntryField&>(source).text().str());
            break;
    }
}

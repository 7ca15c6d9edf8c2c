// Push buttons and check boxes.
#pragma once

#include "ocl/textcontrols.h"

class IButton : public ITextControl {
public:
    // The text is the notification's identity.
    static constexpr INotificationId buttonClickId = "IButton::buttonClick";
    IButton& click();

protected:
    using ITextControl::ITextControl;
};

class IPushButton : public IButton {
public:
    // Push buttons default to visible and group; check boxes get only visible.
    static Style defaultStyle() { return visible | group; }
    // The rectangle defaults to all zeros: position (0, 0), size 0 x 0.
    IPushButton(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
                const Style& style = defaultStyle());
};

class ISettingButton : public ITextControl {
public:
    static constexpr INotificationId selectId = "ISettingButton::select";
    bool isSelected() const { return selected_; }
    // Every change posts "ISettingButton::select" to the message queue.
    ISettingButton& select(bool selectButton = true);
    ISettingButton& deselect() { return select(false); }

protected:
    using ITextControl::ITextControl;

private:
    // Starts false, so a new setting button is unselected.
    bool selected_ = false;
};

class ICheckBox : public ISettingButton {
public:
    static Style defaultStyle() { return visible; }
    ICheckBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
              const Style& style = defaultStyle());
};

/*
 * A plain click notifies its observers at once, while a setting button's selection change reports
 * the aspect at once and posts its notification to run later from the queue.
 */
#include "ocl/buttons.h"

#include "ocl/application.h"

IButton& IButton::click() {
    notifyObservers(buttonClickId);
    return *this;
}

IPushButton::IPushButton(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                         const Style& style)
    : IButton(id, parent, owner, rect, style) {
    announceCreation();
}

ISettingButton& ISettingButton::select(bool selectButton) {
    // Selecting the state already held sends nothing; the posted message targets this button, so
    // it is dropped if the button is unregistered first.
    if (selected_ == selectButton) return *this;
    selected_ = selectButton;
    changed(IWindowAspect::selection);
    ICurrentApplication::current().postMessage(*this, [this] { notifyObservers(selectId); });
    return *this;
}

ICheckBox::ICheckBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                     const Style& style)
    : ISettingButton(id, parent, owner, rect, style) {
    announceCreation();
}

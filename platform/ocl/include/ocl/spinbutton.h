// Spin buttons over a list of texts.
#pragma once

#include "ocl/istring.h"
#include "ocl/window.h"

#include <vector>

class IBaseSpinButton : public IWindow {
public:
    static constexpr INotificationId textId = "IBaseSpinButton::text";
    static constexpr Style readOnly{1ul << 16};

    // Any text is accepted, also one that is not an item. "IBaseSpinButton::text" follows
    // every change of the text, whoever made it, and only when the text differs.
    const IString& text() const { return text_; }
    IBaseSpinButton& setText(const IString& text);
    // The most characters a user can type; 0: no limit.
    unsigned long limit() const { return limit_; }
    IBaseSpinButton& setLimit(unsigned long limit);
    bool isReadOnly() const { return readOnly_; }

protected:
    IBaseSpinButton(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect, Style style);
    virtual void textSet() {}

private:
    IString text_;
    unsigned long limit_ = 0;
    bool readOnly_;
};

class ITextSpinButton : public IBaseSpinButton {
public:
    static Style defaultStyle() { return visible; }
    ITextSpinButton(unsigned long id, IWindow* parent, IWindow* owner,
                    const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

    // An item equal to the text shown becomes the place spinning starts from, when none is.
    ITextSpinButton& addAsLast(const IString& item);
    // Empties the list of items; the text stays.
    ITextSpinButton& removeAll();
    const std::vector<IString>& items() const { return items_; }

    // Spinning steps from the item last shown to the next or previous one and wraps at the
    // ends; with no item shown yet it starts at the first.
    ITextSpinButton& spinUp();
    ITextSpinButton& spinDown();

private:
    void textSet() override;
    void spinBy(long step);

    std::vector<IString> items_;
    std::size_t current_ = 0;
    bool hasCurrent_ = false;
};

// Controls that show a text: static texts, group boxes and entry fields.
#pragma once

#include "ocl/istring.h"
#include "ocl/window.h"

class ITextControl : public IWindow {
public:
    static constexpr INotificationId textId = "ITextControl::text";

    const IString& text() const { return text_; }
    // "ITextControl::text" follows every change; setting the same text changes nothing.
    ITextControl& setText(const IString& text);

protected:
    using IWindow::IWindow;

private:
    IString text_;
};

class IStaticText : public ITextControl {
public:
    enum Alignment { topLeft, topCenter, topRight, centerLeft, centerCenter, centerRight };
    static Style defaultStyle() { return visible; }
    IStaticText(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
                const Style& style = defaultStyle());
    Alignment alignment() const { return alignment_; }
    IStaticText& setAlignment(Alignment alignment);

private:
    Alignment alignment_ = centerLeft;
};

class IGroupBox : public ITextControl {
public:
    static Style defaultStyle() { return visible; }
    IGroupBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
              const Style& style = defaultStyle());
};

class IEntryField : public ITextControl {
public:
    static constexpr Style readOnly{1ul << 16};
    static Style defaultStyle() { return visible; }
    IEntryField(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
                const Style& style = defaultStyle());

    // A read-only field changes only through the program.
    bool isReadOnly() const { return readOnly_; }
    IEntryField& setReadOnly(bool readOnlyField = true);
    // The most characters a user can type; 0: no limit. Text set by the program is kept whole.
    unsigned long limit() const { return limit_; }
    IEntryField& setLimit(unsigned long limit);

private:
    bool readOnly_;
    unsigned long limit_ = 0;
};

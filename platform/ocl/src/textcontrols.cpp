/*
 * Text controls store their text and report each real change: setText skips equal text and
 * otherwise reports the text aspect and notifies textId observers. Static text adds an alignment,
 * and entry fields add a read-only flag and a length limit; each of these setters reports an
 * appearance change.
 */
#include "ocl/textcontrols.h"

ITextControl& ITextControl::setText(const IString& text) {
    // Equal text returns early, so observers are not notified of a non-change.
    if (text == text_) return *this;
    text_ = text;
    changed(IWindowAspect::text);
    notifyObservers(textId);
    return *this;
}

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                         const Style& style)
    : ITextControl(id, parent, owner, rect, style) {
    announceCreation();
}

IStaticText& IStaticText::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    changed(IWindowAspect::appearance);
    return *this;
}

IGroupBox::IGroupBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                     const Style& style)
    : ITextControl(id, parent, owner, rect, style) {
    announceCreation();
}

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                         const Style& style)
    : ITextControl(id, parent, owner, rect, style), readOnly_(style.contains(readOnly)) {
    announceCreation();
}

IEntryField& IEntryField::setReadOnly(bool readOnlyField) {
    readOnly_ = readOnlyField;
    changed(IWindowAspect::appearance);
    return *this;
}

IEntryField& IEntryField::setLimit(unsigned long limit) {
    limit_ = limit;
    changed(IWindowAspect::appearance);
    return *this;
}

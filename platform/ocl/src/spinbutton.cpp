/*
 * Spin buttons hold a text, a read-only flag taken from the style, and a limit. setText ignores
 * unchanged text; otherwise it calls the textSet hook, reports the change and notifies textId
 * observers. The text spin button keeps a list of items and the index of the current item, which
 * textSet, addAsLast and spinBy keep matched to the text.
 */
#include "ocl/spinbutton.h"

#include <algorithm>

IBaseSpinButton::IBaseSpinButton(unsigned long id, IWindow* parent, IWindow* owner,
                                 const IRectangle& rect, Style style)
    : IWindow(id, parent, owner, rect, style), readOnly_(style.contains(readOnly)) {}

IBaseSpinButton& IBaseSpinButton::setText(const IString& text) {
    // Equal text returns early, so no hook, change or notification fires.
    if (text == text_) return *this;
    text_ = text;
    textSet();
    changed(IWindowAspect::text);
    notifyObservers(textId);
    return *this;
}

IBaseSpinButton& IBaseSpinButton::setLimit(unsigned long limit) {
    limit_ = limit;
    changed(IWindowAspect::appearance);
    return *this;
}

ITextSpinButton::ITextSpinButton(unsigned long id, IWindow* parent, IWindow* owner,
                                 const IRectangle& rect, const Style& style)
    : IBaseSpinButton(id, parent, owner, rect, style) {
    announceCreation();
}

ITextSpinButton& ITextSpinButton::addAsLast(const IString& item) {
    items_.push_back(item);
    // An added item that equals the text becomes current if there is no current item yet.
    if (!hasCurrent_ && item == text()) {
        current_ = items_.size() - 1;
        hasCurrent_ = true;
    }
    changed(IWindowAspect::items);
    return *this;
}

ITextSpinButton& ITextSpinButton::removeAll() {
    items_.clear();
    current_ = 0;
    hasCurrent_ = false;
    changed(IWindowAspect::items);
    return *this;
}

void ITextSpinButton::textSet() {
    auto found = std::find(items_.begin(), items_.end(), text());
    // Text that is not among the items leaves the current index as it was.
    if (found == items_.end()) return;
    current_ = static_cast<std::size_t>(found - items_.begin());
    hasCurrent_ = true;
}

void ITextSpinButton::spinBy(long step) {
    if (items_.empty()) return;
    const long count = static_cast<long>(items_.size());
    // With no current item, starting from -step makes the first spin land on index 0 in either
    // direction.
    const long from = hasCurrent_ ? static_cast<long>(current_) : -step;
    // Adding count after the remainder keeps the index non-negative: from 0 with step -1 over 3
    // items, ((-1 % 3) + 3) % 3 = 2, the last item.
    const auto next = static_cast<std::size_t>(((from + step) % count + count) % count);
    setText(items_[next]);
    // Set after setText, because textSet picks the first equal item and setText skips textSet when
    // the text is unchanged; with duplicate items the index would otherwise be wrong.
    current_ = next;
    hasCurrent_ = true;
}

ITextSpinButton& ITextSpinButton::spinUp() {
    spinBy(1);
    return *this;
}

ITextSpinButton& ITextSpinButton::spinDown() {
    spinBy(-1);
    return *this;
}

#include "ocl/listbox.h"

#include <algorithm>
#include <cctype>

namespace {

bool lessIgnoringCase(const IString& a, const IString& b) {
    return std::lexicographical_compare(
        a.str().begin(), a.str().end(), b.str().begin(), b.str().end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) <
                   std::tolower(static_cast<unsigned char>(y));
        });
}

}  // namespace

IListBox::IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

unsigned long IListBox::add(const IString& line) {
    auto place = std::upper_bound(lines_.begin(), lines_.end(), line, lessIgnoringCase);
    const auto index = static_cast<unsigned long>(place - lines_.begin());
    lines_.insert(place, line);
    if (selection_ != notFound && selection_ >= index) ++selection_;
    changed(IWindowAspect::items);
    return index;
}

unsigned long IListBox::remove(unsigned long index) {
    if (index >= lines_.size()) return count();
    lines_.erase(lines_.begin() + static_cast<long>(index));
    if (selection_ == index)
        selection_ = notFound;
    else if (selection_ != notFound && selection_ > index)
        --selection_;
    changed(IWindowAspect::items);
    return count();
}

IListBox& IListBox::select(unsigned long index) {
    selection_ = index < lines_.size() ? index : notFound;
    changed(IWindowAspect::selection);
    return *this;
}

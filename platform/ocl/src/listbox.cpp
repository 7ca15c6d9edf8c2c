/*
 * A list box keeps its lines in case-insensitive order, because add inserts each line at its
 * sorted place. It tracks one selected index, or notFound. add and remove shift the selection so
 * that it keeps naming the same line, and every change reports the items or selection aspect.
 */
#include "ocl/listbox.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares bytes after lowering their case; when one string is a prefix of the other, the shorter
// comes first, so "ab" against "AbC" gives -1.
int compareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Letter case ignored; lines equal but for case stand in byte order.
bool linesInOrder(const IString& a, const IString& b) {
    const int ignoringCase = compareIgnoringCase(a.str(), b.str());
    return ignoringCase != 0 ? ignoringCase < 0 : a.str() < b.str();
}

}  // namespace

IListBox::IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

unsigned long IListBox::add(const IString& line) {
    // upper_bound puts a new line after any equal lines, so duplicates keep their order of
    // insertion; adding "b" to {"A","b","c"} inserts it at index 2.
    auto place = std::upper_bound(lines_.begin(), lines_.end(), line, linesInOrder);
    const auto index = static_cast<unsigned long>(place - lines_.begin());
    lines_.insert(place, line);
    // A selection at or after the insertion point moves down one, so it still names the same line.
    if (selection_ != notFound && selection_ >= index) ++selection_;
    changed(IWindowAspect::items);
    return index;
}

IListBox& IListBox::removeAll() {
    lines_.clear();
    selection_ = notFound;
    changed(IWindowAspect::items);
    return *this;
}

unsigned long IListBox::remove(unsigned long index) {
    // An index out of range changes nothing and still returns the count.
    if (index >= lines_.size()) return count();
    lines_.erase(lines_.begin() + static_cast<long>(index));
    // Removing the selected line clears the selection; a selection below the removed line moves up
    // one.
    if (selection_ == index)
        selection_ = notFound;
    else if (selection_ != notFound && selection_ > index)
        --selection_;
    changed(IWindowAspect::items);
    return count();
}

IListBox& IListBox::select(unsigned long index) {
    // An index past the end clears the selection rather than failing.
    selection_ = index < lines_.size() ? index : notFound;
    changed(IWindowAspect::selection);
    return *this;
}

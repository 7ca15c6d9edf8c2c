// A list of text lines kept in ascending order.
#pragma once

#include "ocl/istring.h"
#include "ocl/window.h"

#include <vector>

class IListBox : public IWindow {
public:
    static constexpr unsigned long notFound = static_cast<unsigned long>(-1);
    static Style defaultStyle() { return visible; }
    IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
             const Style& style = defaultStyle());

    // Adds a line at its place in ascending order: letter case ignored, lines that differ only
    // in case in byte order, a new line after any equal ones. Returns its index.
    unsigned long add(const IString& line);
    // Removing an index the list does not have removes nothing. Returns the lines left.
    unsigned long remove(unsigned long index);
    IListBox& removeAll();
    unsigned long count() const { return static_cast<unsigned long>(lines_.size()); }
    const IString& itemText(unsigned long index) const { return lines_.at(index); }

    // The selected line's index, or notFound.
    unsigned long selection() const { return selection_; }
    IListBox& select(unsigned long index);

private:
    std::vector<IString> lines_;
    unsigned long selection_ = notFound;
};

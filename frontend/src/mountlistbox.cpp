/*
 * Adapts an IListBox to MountList, with index-based reads and adds, and empties it by removing the
 * front item until none remain.
 */
#include "mountlistbox.h"

#include "ocl/listbox.h"

std::size_t MountListBox::count() const { return list_.count(); }

std::string MountListBox::line(std::size_t index) const { return list_.itemText(index).str(); }

void MountListBox::addSorted(const std::string& line) { list_.add(IString(line)); }

void MountListBox::removeAll() {
    while (list_.count() > 0) list_.remove(0);
}

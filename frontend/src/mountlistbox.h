// The Mount page's list box seen as the mount logic's MountList; converts to IString at the edge.
#pragma once

#include "logic/mountsection.h"

class IListBox;

class MountListBox : public MountList {
public:
    explicit MountListBox(IListBox& list) : list_(list) {}

    std::size_t count() const override;
    std::string line(std::size_t index) const override;
    void addSorted(const std::string& line) override;
    void removeAll() override;

private:
    IListBox& list_;
};

// A mount list box with no window around it, for the mount and program logic's tables.
#pragma once

#include "mountlistbox.h"
#include "ocl/listbox.h"

#include <string>
#include <vector>

class BareList {
public:
    explicit BareList(const std::vector<std::string>& lines = {})
        : list_(1, nullptr, nullptr), mounts_(list_) {
        for (const std::string& line : lines) mounts_.addSorted(line);
    }
    MountList& mounts() { return mounts_; }
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < mounts_.count(); ++i) all.push_back(mounts_.line(i));
        return all;
    }

private:
    IListBox list_;
    MountListBox mounts_;
};

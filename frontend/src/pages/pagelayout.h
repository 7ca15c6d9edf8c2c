// What the pages share in their layout: the tab-stop style, a page canvas's minimum size and
// the text limit of a path entry.
#pragma once

#include "ocl/geometry.h"
#include "ocl/window.h"

namespace pagelayout {
const IWindow::Style kTabStop = IWindow::tabStop;
const ISize kMinimumPageSize{100, 100};
constexpr unsigned long kPathLimit = 100;
}  // namespace pagelayout

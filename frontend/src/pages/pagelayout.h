// What the pages share in their layout: the push-button styles, the tab-stop style, a page
// canvas's minimum size and the text limit of a read-only path entry. The entries a path is typed
// into have none: they take any path the system takes.
#pragma once

#include "ocl/buttons.h"
#include "ocl/geometry.h"
#include "ocl/window.h"

namespace pagelayout {
const IWindow::Style kTabStop = IWindow::tabStop;
const IWindow::Style kButton = IPushButton::defaultStyle();
const IWindow::Style kTabStopButton = kButton | kTabStop;
const IWindow::Style kTabStopButtonNoGroup = kTabStopButton & ~IWindow::group;
const ISize kMinimumPageSize{100, 100};
constexpr unsigned long kPathLimit = 100;
}  // namespace pagelayout

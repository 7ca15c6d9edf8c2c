// The System and Sound pages as tables: every window a page builder creates, in the order of
// creation, with its place. A settings control takes its text, items and first value from its
// row of the settings table; a label or group box carries its own text here.
#pragma once

#include "ocl/geometry.h"
#include "ocl/window.h"

enum class PageWindowKind {
    groupBox,
    label,
    setting,      // the control of the settings-table row with this offset
    closeOnExit,  // the DOS group's program-section controls
    eatmem,
    eatmemSize,
};

struct SettingsPageWindow {
    unsigned long offset;
    PageWindowKind kind;
    IRectangle rect;
    IWindow::Style extraStyle;  // added to the class's default style
    const char* text = "";      // a group box's or label's text
};

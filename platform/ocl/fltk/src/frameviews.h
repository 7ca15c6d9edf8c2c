// What a frame's view needs from the backend, and the frame's client area.
#pragma once

#include "view.h"

#include <functional>
#include <memory>

class IFrameWindow;

struct FrameKeys {
    std::function<void(IFrameWindow&, bool backwards)> tab;  // moves the focus on
    std::function<void()> restoreFocus;                       // FLTK's focus back to the core's
};

// Where the top-level window goes: the frame's upper-left corner, the size of its client area.
IRectangle frameClientArea(const IRectangle& frame);
std::unique_ptr<View> makeFrameView(IFrameWindow& frame, const IRectangle& place, FrameKeys keys);

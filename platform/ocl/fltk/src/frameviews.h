// What a frame's view needs from the backend, and the frame's client area.
#pragma once

#include "view.h"

#include <functional>
#include <memory>

class IFrameWindow;

struct FrameKeys {
    std::function<void(IFrameWindow&, bool backwards)> tab;  // moves the focus on
    std::function<void()> restoreFocus;                       // FLTK's focus back to the core's
    std::function<void(IFrameWindow&, int step)> turnPage;   // 1 the next page, -1 the one before
};

// Alt+PgDn and Alt+PgUp go to the frame before the control that has the focus, which may take
// page keys for its own use: FLTK's event dispatch for as long as `on`.
void sendPageKeysToFrames(bool on);

// Where the top-level window goes: the frame's upper-left corner, the size of its client area.
IRectangle frameClientArea(const IRectangle& frame);
std::unique_ptr<View> makeFrameView(IFrameWindow& frame, const IRectangle& place, FrameKeys keys);

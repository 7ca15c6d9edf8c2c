/*
 * Implements the base window that every control builds on. A single desktop window, created on
 * first use, stands in as the parent and owner of any window given none, so every parent chain
 * ends at it. Each constructed window registers with the current application and unregisters when
 * destroyed. State changes go to the application's display backend only when one is set. `enable`
 * also notifies observers, while `show` only tells the backend. Focus is held by the application,
 * not by the window.
 */
#include "ocl/window.h"

#include "ocl/application.h"

#include <algorithm>

namespace {
ICurrentApplication& app() { return ICurrentApplication::current(); }
}  // namespace

IWindow* IWindow::desktopWindow() {
    // The application is fetched before the desktop static exists, so the application's own static
    // is finished first and is destroyed after the desktop.
    app();  // the application outlives the desktop
    static IWindow desktop{DesktopTag{}};
    return &desktop;
}

// The desktop has id 1, a fixed 1280x1024 rectangle and no parent. It is visible and enabled, and
// unlike other windows it never registers with the application.
IWindow::IWindow(DesktopTag)
    : id_(1), parent_(nullptr), owner_(nullptr), rect_(0, 0, 1280, 1024), style_(visible),
      enabled_(true), visible_(true) {}

// A null parent or owner falls back to the desktop. Enabled is the absence of the `disabled` style
// and visible is the presence of the `visible` style, so a default style gives an enabled but
// hidden window.
IWindow::IWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                 Style style)
    : id_(id), parent_(parent ? parent : desktopWindow()), owner_(owner ? owner : desktopWindow()),
      rect_(rect), style_(style), enabled_(!style.contains(disabled)),
      visible_(style.contains(visible)) {
    // The backend is not told here; it only hears of the window when `announceCreation` is called.
    app().registerWindow(*this);
}

IWindow::~IWindow() {
    // The backend is told before the window leaves the application's registry.
    if (IDisplayBackend* backend = app().backend()) backend->windowDestroyed(*this);
    app().unregisterWindow(*this);
}

void IWindow::announceCreation() {
    if (IDisplayBackend* backend = app().backend()) backend->windowCreated(*this);
}

void IWindow::changed(IWindowAspect aspect) {
    if (IDisplayBackend* backend = app().backend()) backend->windowChanged(*this, aspect);
}

IWindow& IWindow::enable(bool enableWindow) {
    // Setting the same value returns early, so neither the backend nor any observer hears a
    // repeat.
    if (enabled_ == enableWindow) return *this;
    enabled_ = enableWindow;
    changed(IWindowAspect::enabled);
    // Observers receive 1 when enabled and 0 when disabled as the event's data.
    notifyObservers(enableId, enableWindow ? 1 : 0);
    return *this;
}

// Walks from this window up to the desktop. It fails if any window on the way is hidden, or if a
// parent declines to show that child through `showsChild`. A control on a notebook's back page is
// therefore not showing even when every window is visible.
bool IWindow::isShowing() const {
    for (const IWindow* w = this; w; w = w->parent()) {
        if (!w->isVisible()) return false;
        if (w->parent() && !w->parent()->showsChild(*w)) return false;
    }
    return true;
}

// Unlike `enable`, a visibility change reaches only the backend and never notifies observers.
IWindow& IWindow::show(bool showWindow) {
    if (visible_ != showWindow) {
        visible_ = showWindow;
        changed(IWindowAspect::visible);
    }
    return *this;
}

IWindow& IWindow::setFocus() {
    app().changeFocus(this);
    return *this;
}

// Compares this window with the application's focus window by pointer.
bool IWindow::hasFocus() const { return app().focusWindow() == this; }

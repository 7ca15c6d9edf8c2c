/*
 * Frame windows and canvases keep their title, client, icon and minimum size as plain fields. Each
 * setter stores the value, reports the changed aspect through changed so that observers can
 * redraw, and returns the window for chaining. Each constructor calls announceCreation once the
 * base window exists.
 */
#include "ocl/frame.h"

#include "ocl/application.h"

IFrameWindow::IFrameWindow(unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect, const Style& style, const char* title)
    : IWindow(id, parent, owner, rect, style), title_(title) {
    announceCreation();
}

IFrameWindow& IFrameWindow::setTitle(const IString& title) {
    title_ = title;
    changed(IWindowAspect::text);
    return *this;
}

IFrameWindow& IFrameWindow::setClient(IWindow* client) {
    client_ = client;
    changed(IWindowAspect::appearance);
    return *this;
}

IFrameWindow& IFrameWindow::setIcon(IPointerHandle icon) {
    icon_ = icon;
    changed(IWindowAspect::image);
    return *this;
}

IFrameWindow& IFrameWindow::close() {
    // The frame does not close at once. The hiding and the end of the loop are posted to the
    // current application and run only when its message loop processes them, so the caller returns
    // before either happens.
    ICurrentApplication::current().postMessage(*this, [this] {
        hide();
        ICurrentApplication::current().endLoop();
    });
    return *this;
}

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                 const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

ICanvas& ICanvas::setMinimumSize(const ISize& size) {
    minimumSize_ = size;
    changed(IWindowAspect::appearance);
    return *this;
}

// Frame windows and canvases.
#pragma once

#include "ocl/istring.h"
#include "ocl/resources.h"
#include "ocl/window.h"

class IFrameWindow : public IWindow {
public:
    static constexpr Style titleBar{1ul << 8};
    static constexpr Style systemMenu{1ul << 9};
    static constexpr Style minimizeButton{1ul << 10};
    static constexpr Style maximizeButton{1ul << 11};
    static constexpr Style sizingBorder{1ul << 12};
    static constexpr Style dialogBorder{1ul << 13};
    static constexpr Style windowList{1ul << 14};

    // Title bar, system menu, minimize button and window list; hidden. A frame without
    // a dialog border gets a sizing border.
    static Style defaultStyle() { return titleBar | systemMenu | minimizeButton | windowList; }

    IFrameWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                 const Style& style, const char* title);

    const IString& title() const { return title_; }
    IFrameWindow& setTitle(const IString& title);
    IWindow* client() const { return client_; }
    IFrameWindow& setClient(IWindow* client);
    IPointerHandle icon() const { return icon_; }
    IFrameWindow& setIcon(IPointerHandle icon);

    // Posts a close; when the loop processes it the frame hides and the loop ends.
    IFrameWindow& close();

private:
    IString title_;
    IWindow* client_ = nullptr;
    IPointerHandle icon_;
};

class ICanvas : public IWindow {
public:
    static Style defaultStyle() { return visible; }
    ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
            const Style& style = defaultStyle());
    ISize minimumSize() const { return minimumSize_; }
    ICanvas& setMinimumSize(const ISize& size);

private:
    ISize minimumSize_;
};

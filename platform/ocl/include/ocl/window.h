// The base of every window: id, parent, owner, rectangle, style, the enabled and visible
// flags and the focus.
#pragma once

#include "ocl/backend.h"
#include "ocl/geometry.h"
#include "ocl/notification.h"
#include "ocl/style.h"

class IWindow : public IStandardNotifier {
public:
    using Style = IStyle;
    static constexpr INotificationId focusId = "IWindow::focus";
    static constexpr INotificationId enableId = "IWindow::enable";
    static constexpr Style noStyle{};
    static constexpr Style visible{1ul << 0};
    static constexpr Style disabled{1ul << 1};
    static constexpr Style tabStop{1ul << 2};
    static constexpr Style group{1ul << 3};

    ~IWindow() override;

    static IWindow* desktopWindow();

    unsigned long id() const { return id_; }
    IWindow* parent() const { return parent_; }
    IWindow* owner() const { return owner_; }
    const IRectangle& rect() const { return rect_; }
    Style style() const { return style_; }

    // "IWindow::enable" is sent only when the window's own flag changes.
    IWindow& enable(bool enableWindow = true);
    IWindow& disable() { return enable(false); }
    bool isEnabled() const { return enabled_; }

    IWindow& show(bool showWindow = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const { return visible_; }
    // Whether this parent lets a visible child show; a notebook shows only its top page.
    virtual bool showsChild(const IWindow&) const { return true; }
    // Visible, and so is every parent, each letting its child show: what a user can see.
    bool isShowing() const;

    // The old owner of the focus hears of its loss first, then this window of its gain.
    IWindow& setFocus();
    bool hasFocus() const;

protected:
    // A null parent or owner means the desktop.
    IWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect, Style style);
    // Called once by the most derived library class, when the window is complete.
    void announceCreation();
    void changed(IWindowAspect aspect);

private:
    struct DesktopTag {};
    explicit IWindow(DesktopTag);
    friend class ICurrentApplication;

    unsigned long id_;
    IWindow* parent_;
    IWindow* owner_;
    IRectangle rect_;
    Style style_;
    bool enabled_;
    bool visible_;
};

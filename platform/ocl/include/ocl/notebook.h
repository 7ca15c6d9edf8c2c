// The notebook, its page parts and the page handler that builds a page when it is turned to.
#pragma once

#include "ocl/geometry.h"
#include "ocl/istring.h"
#include "ocl/window.h"

#include <utility>
#include <vector>

class INotebook;
class IVBNotebookPage;

// Receives a notebook's page turns once attached to it.
class IHandler {
public:
    IHandler() = default;
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;
    virtual ~IHandler();
    IHandler& handleEventsFor(IWindow* window);
    IHandler& stopHandlingEventsFor(IWindow* window);

protected:
    friend class INotebook;
    virtual void pageTurned(IVBNotebookPage&) {}

private:
    std::vector<INotebook*> notebooks_;
};

class INotebook : public IWindow {
public:
    enum Orientation { backpagesBottomTabsRight, backpagesRightTabsTop };
    enum TextAlignment { left, center, right };
    enum TabShape { square, rounded };
    enum Binding { spiral, solid };

    static Style defaultStyle() { return visible; }
    INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
              const Style& style = defaultStyle());
    ~INotebook() override;

    const std::vector<IVBNotebookPage*>& pages() const { return pages_; }
    // The first page added is on top until the notebook turns to another.
    IVBNotebookPage* topPage() const { return top_; }
    // Turning to another page tells the attached handlers; turning to the top page does nothing.
    INotebook& turnToPage(IVBNotebookPage& page);
    // Only the top page's window shows.
    bool showsChild(const IWindow& child) const override;

    INotebook& setOrientation(Orientation orientation);
    INotebook& setTabTextAlignment(TextAlignment alignment);
    INotebook& setMajorTabSize(const ISize& size);
    INotebook& setMinorTabSize(const ISize& size);
    INotebook& setTabShape(TabShape shape);
    INotebook& setBinding(Binding binding);
    INotebook& setShadowColor(const IColor& color);
    bool isPMCompatible() const { return true; }

    Orientation orientation() const { return orientation_; }
    TextAlignment tabTextAlignment() const { return tabTextAlignment_; }
    ISize majorTabSize() const { return majorTabSize_; }
    ISize minorTabSize() const { return minorTabSize_; }
    TabShape tabShape() const { return tabShape_; }
    Binding binding() const { return binding_; }
    IColor shadowColor() const { return shadowColor_; }

private:
    friend class IVBNotebookPage;
    friend class IHandler;
    void addPage(IVBNotebookPage& page);
    void removePage(IVBNotebookPage& page);
    void pageChanged() { changed(IWindowAspect::text); }
    template <class T>
    INotebook& setting(T& field, const T& value) {
        field = value;
        changed(IWindowAspect::appearance);
        return *this;
    }

    std::vector<IVBNotebookPage*> pages_;
    IVBNotebookPage* top_ = nullptr;
    std::vector<IHandler*> handlers_;
    Orientation orientation_ = backpagesBottomTabsRight;
    TextAlignment tabTextAlignment_ = left;
    ISize majorTabSize_;
    ISize minorTabSize_;
    TabShape tabShape_ = square;
    Binding binding_ = spiral;
    IColor shadowColor_;
};

// A page of a notebook: a major tab with its text; the page sizes itself to the notebook.
class IVBNotebookPage : public IStandardNotifier {
public:
    static constexpr INotificationId pageSelectedId = "IVBNotebookPage::pageSelected";
    explicit IVBNotebookPage(INotebook* notebook);
    ~IVBNotebookPage() override;

    INotebook* notebook() const { return notebook_; }
    const IString& tabText() const { return tabText_; }
    IVBNotebookPage& setTabText(const char* text);
    IWindow* window() const { return window_; }
    IVBNotebookPage& setWindow(IWindow* window);
    // Tells the page's observers that it was turned to.
    void pageSelected() const;

private:
    friend class INotebook;
    INotebook* notebook_;
    IString tabText_;
    IWindow* window_ = nullptr;
};

// Builds a page through its creation member on T when the page is turned to, then lets the
// page report itself selected.
template <class T>
class IVBPageHandler : public IHandler {
public:
    using Member = void (T::*)();
    explicit IVBPageHandler(T* part) : part_(part) {}
    IVBPageHandler& addPage(IVBNotebookPage* page, Member creator) {
        pages_.emplace_back(page, creator);
        return *this;
    }

protected:
    void pageTurned(IVBNotebookPage& page) override {
        for (const auto& [registered, creator] : pages_) {
            if (registered != &page) continue;
            (part_->*creator)();
            page.pageSelected();
            return;
        }
    }

private:
    T* part_;
    std::vector<std::pair<IVBNotebookPage*, Member>> pages_;
};

/*
 * Notebooks, their pages and event handlers point at each other, and the code keeps both sides of
 * each link in step. A handler is entered in its own list and in the notebook's list at once, and
 * whichever side is destroyed first undoes every link. A page adds itself to its notebook when
 * constructed and removes itself when destroyed, while a dying notebook clears each page's back
 * pointer. Turning to a page moves top_ and tells each registered handler.
 */
#include "ocl/notebook.h"

#include <algorithm>

// Each stopHandlingEventsFor call removes the last notebook from the list, so the loop ends when
// the list is empty.
IHandler::~IHandler() {
    while (!notebooks_.empty()) stopHandlingEventsFor(notebooks_.back());
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    // Only notebooks take handlers; other windows and repeated registrations are ignored.
    auto* notebook = dynamic_cast<INotebook*>(window);
    if (notebook && std::find(notebooks_.begin(), notebooks_.end(), notebook) == notebooks_.end()) {
        notebooks_.push_back(notebook);
        notebook->handlers_.push_back(this);
    }
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    auto* notebook = dynamic_cast<INotebook*>(window);
    // The notebook's list is changed only when the handler's own list held the notebook, which
    // keeps the two lists symmetric.
    if (notebook && std::erase(notebooks_, notebook) > 0) std::erase(notebook->handlers_, this);
    return *this;
}

INotebook::INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                     const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

INotebook::~INotebook() {
    while (!handlers_.empty()) handlers_.back()->stopHandlingEventsFor(this);
    // Clearing each page's pointer keeps a later page destructor or setter from calling into the
    // destroyed notebook.
    for (IVBNotebookPage* page : pages_) page->notebook_ = nullptr;
}

void INotebook::addPage(IVBNotebookPage& page) {
    pages_.push_back(&page);
    // The first page added becomes the top page.
    if (!top_) top_ = &page;
    changed(IWindowAspect::items);
}

void INotebook::removePage(IVBNotebookPage& page) {
    std::erase(pages_, &page);
    // When the top page leaves, the first remaining page takes its place, or none does.
    if (top_ == &page) top_ = pages_.empty() ? nullptr : pages_.front();
    changed(IWindowAspect::items);
}

INotebook& INotebook::turnToPage(IVBNotebookPage& page) {
    // Turning to the current page, or to a page of another notebook, does nothing and notifies no
    // one.
    if (top_ == &page || page.notebook() != this) return *this;
    top_ = &page;
    changed(IWindowAspect::selection);
    // Handlers are called from a copy of the list, and each one is checked against the live list
    // first, so a handler that stops handling during the loop is skipped rather than called.
    const std::vector<IHandler*> handlers = handlers_;
    for (IHandler* handler : handlers)
        if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end())
            handler->pageTurned(page);
    return *this;
}

INotebook& INotebook::setOrientation(Orientation orientation) { return setting(orientation_, orientation); }
INotebook& INotebook::setTabTextAlignment(TextAlignment alignment) {
    return setting(tabTextAlignment_, alignment);
}
INotebook& INotebook::setMajorTabSize(const ISize& size) { return setting(majorTabSize_, size); }
INotebook& INotebook::setMinorTabSize(const ISize& size) { return setting(minorTabSize_, size); }
INotebook& INotebook::setTabShape(TabShape shape) { return setting(tabShape_, shape); }
INotebook& INotebook::setBinding(Binding binding) { return setting(binding_, binding); }
INotebook& INotebook::setShadowColor(const IColor& color) { return setting(shadowColor_, color); }

IVBNotebookPage::IVBNotebookPage(INotebook* notebook) : notebook_(notebook) {
    if (notebook_) notebook_->addPage(*this);
}

IVBNotebookPage::~IVBNotebookPage() {
    if (notebook_) notebook_->removePage(*this);
}

IVBNotebookPage& IVBNotebookPage::setTabText(const char* text) {
    tabText_ = IString(text);
    if (notebook_) notebook_->pageChanged();
    return *this;
}

IVBNotebookPage& IVBNotebookPage::setWindow(IWindow* window) {
    window_ = window;
    if (notebook_) notebook_->pageChanged();
    return *this;
}

void IVBNotebookPage::pageSelected() const {
    const_cast<IVBNotebookPage*>(this)->notifyObservers(pageSelectedId);
}

// A child shows only while it is the window of the top page.
bool INotebook::showsChild(const IWindow& child) const { return top_ && top_->window() == &child; }

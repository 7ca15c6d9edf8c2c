/*
 * Creates the frame's windows, dialogs and connections on demand and takes them down in a fixed
 * order. An accessor calls its page or dialog maker through need only while the field is still
 * null, so the first request builds that page. Windows made through keep go into windows_, and
 * connections made through connect go into connections_. The destructor empties connections first,
 * then dialogs, windows and pages.
 */
#include "kvguiImpl.h"

#include "kvgui.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/imagecontrols.h"
#include "ocl/listbox.h"
#include "ocl/multilineedit.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

kvguiImpl::kvguiImpl() = default;

// Connections go first, so nothing runs while the windows are taken down; then the page
// handler leaves the notebook, and the rest goes in the reverse order of its making.
kvguiImpl::~kvguiImpl() {
    while (!connections_.empty()) connections_.pop_back();
    // The page handler is detached only when both it and the notebook were made.
    if (notebook_ && pageHandler_) pageHandler_->stopHandlingEventsFor(notebook_);
    pageHandler_.reset();
    saveConfDialog_.reset();
    loadConfDialog_.reset();
    messageBox_.reset();
    locateDialog_.reset();
    mountDialog_.reset();
    saveCmdDialog_.reset();
    loadCmdDialog_.reset();
    loadIconDialog_.reset();
    setProgramDialog_.reset();
    while (!windows_.empty()) windows_.pop_back();
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) page->reset();
}

void kvguiImpl::initializeWithOwner(kvgui* frame) {
    // Window ids are this base plus an offset (idOf), so it is set before buildFrame makes any
    // window.
    windowIdBase_ = frame->id();
    // An empty name makes the frame take the default resource library before any window is built.
    frame->setResourceLibrary("");
    buildFrame(frame);
}

kvguiConn& kvguiImpl::connect(IStandardNotifier& source, INotificationId id, Action action) {
    // connections_ owns the connection until the destructor pops it; the caller gets a reference
    // to keep in its own pointer field.
    auto& connection = *connections_.emplace_back(std::make_unique<kvguiConn>(this, action));
    connection.handleNotificationsFor(source, id);
    return connection;
}

bool kvguiImpl::lostFocus(const INotificationEvent& event) {
    std::unique_ptr<int> gained;
    // Expects the event to carry an int: 0 means the control lost the focus, any other value that
    // it took it.
    getEventData(&event, gained);
    return *gained == 0;
}

IString kvguiImpl::resultText(const INotificationEvent& event) {
    std::unique_ptr<IString> text;
    // Expects the event to carry an IString, which is returned as the result text.
    getEventData(&event, text);
    return *text;
}

ICanvas& kvguiImpl::makePageCanvas(Page which, unsigned long offset) {
    // The canvas is a child of the notebook and becomes the page's window, so the notebook must
    // already exist.
    auto& canvas = keep(std::make_unique<ICanvas>(idOf(offset), notebook_, notebook_));
    page(which).setWindow(&canvas);
    return canvas;
}

IPushButton& kvguiImpl::makeButton(ICanvas& canvas, unsigned long offset, const IRectangle& rect,
                                   const char* text, IWindow::Style style) {
    auto& button = keep(std::make_unique<IPushButton>(idOf(offset), &canvas, &canvas, rect, style));
    // Notifications are enabled so that connections made later on the button receive its events.
    button.enableNotification();
    button.setText(text);
    return button;
}

IStaticText& kvguiImpl::makeLabel(ICanvas& canvas, unsigned long offset, const IRectangle& rect,
                                  const char* text) {
    auto& label = keep(std::make_unique<IStaticText>(idOf(offset), &canvas, &canvas, rect));
    label.setText(text);
    return label;
}

IEntryField& kvguiImpl::makeEntry(ICanvas& canvas, unsigned long offset, const IRectangle& rect,
                                  IWindow::Style extra) {
    auto& entry = keep(std::make_unique<IEntryField>(idOf(offset), &canvas, &canvas, rect,
                                                     IEntryField::defaultStyle() | extra));
    entry.enableNotification();
    return entry;
}

void kvguiImpl::showInformation(const std::string& text) {
    // The box is made on the first message; makeMessageBox also returns at once when one exists.
    if (!messageBox_) makeMessageBox();
    messageBox_->show(IString(text), IMessageBox::information);
}

IMessageBox::Response kvguiImpl::askQuestion(const std::string& text) {
    if (!messageBox_) makeMessageBox();
    return messageBox_->show(IString(text), IMessageBox::yesNoButton | IMessageBox::questionIcon);
}

void kvguiImpl::makeMessageBox() {
    if (messageBox_) return;
    CreationBracket bracket(*this);
    messageBox_ = std::make_unique<IMessageBox>(frame_);
    messageBox_->setTitle("KavrunGui");
}

// Each accessor goes through need: a null field runs its page's maker and then the field is
// returned; a set field is returned at once.
IMultiLineEdit& kvguiImpl::configEditor() { return need(config_.editor, &kvguiImpl::makeConfigPage); }
IMultiLineEdit& kvguiImpl::autoexecEditor() { return need(autoexec_.editor, &kvguiImpl::makeAutoexecPage); }
IMultiLineEdit& kvguiImpl::rexxEditor() { return need(rexx_.editor, &kvguiImpl::makeRexxPage); }
IEntryField& kvguiImpl::programEntry() { return need(programEntry_, &kvguiImpl::makeProgramPage); }
IEntryField& kvguiImpl::currentFileEntry() { return need(currentFileEntry_, &kvguiImpl::makeProgramPage); }
IEntryField& kvguiImpl::nameEntry() { return need(nameEntry_, &kvguiImpl::makeProgramPage); }
IIconControl& kvguiImpl::programIcon() { return need(programIcon_, &kvguiImpl::makeProgramPage); }
IPushButton& kvguiImpl::createObjectButton() {
    return need(createObjectButton_, &kvguiImpl::makeProgramPage);
}
IEntryField& kvguiImpl::confFileEntry() { return need(confFileEntry_, &kvguiImpl::makeImpExpPage); }
IEntryField& kvguiImpl::defaultConfEntry() { return need(defaultConfEntry_, &kvguiImpl::makeImpExpPage); }
IListBox& kvguiImpl::mountList() { return need(mountList_, &kvguiImpl::makeMountPage); }
ITextSpinButton& kvguiImpl::mediaSpin() { return need(mediaSpin_, &kvguiImpl::makeMountPage); }
IStaticText& kvguiImpl::emulatorDirText() { return need(emulatorDirText_, &kvguiImpl::makeSettingsPage); }
IStaticText& kvguiImpl::tempDirText() { return need(tempDirText_, &kvguiImpl::makeSettingsPage); }
IEntryField& kvguiImpl::tempDirEntry() { return need(tempDirEntry_, &kvguiImpl::makeSettingsPage); }
// Dialogs are held by unique_ptr, so the other need overload tests the owning pointer itself.
IVBFileDialog& kvguiImpl::mountDialog() { return need(mountDialog_, &kvguiImpl::makeMountDialog); }
IVBFileDialog& kvguiImpl::loadCmdDialog() { return need(loadCmdDialog_, &kvguiImpl::makeLoadCmdDialog); }

/*
 * Builds the test window, a frame with a notebook whose first page holds one control of each kind,
 * and wires every control's notifications into the shared log. The initializer list creates the
 * controls with ids offset from frameId, parent before child. The constructor body then sets up
 * the notebook and its page handler, fills in texts and resources, attaches one LoggingObserver
 * per watched source, and only then focuses and shows the frame. The second page is built lazily,
 * when the page handler calls makeSecondPage.
 */
#include "testframe.h"

#include "ocl/resources.h"

namespace {
// frameId is 15001, so nameEntry, for example, gets 15001 + 11 = 15012.
constexpr unsigned long first = TestFrame::frameId;
const IWindow::Style tab = IWindow::visible | IWindow::tabStop;
}  // namespace

// Members are built in their order in the header, which puts the parents here (frame, client,
// notebook, firstCanvas) before their children. hiddenEntry gets noStyle, so it is never visible.
// The editor drops word wrap and takes a horizontal scroll bar.
TestFrame::TestFrame()
    : frame(first, nullptr, nullptr, IRectangle(75, 8, 578, 601),
            IFrameWindow::defaultStyle() | IFrameWindow::dialogBorder, "Window test"),
      client(32776, &frame, &frame),
      notebook(first + 1, &client, &client, IRectangle(0, 0, 583, 510)),
      firstCanvas(first + 2, &notebook, &notebook),
      banner(first + 6, &firstCanvas, &firstCanvas, IRectangle(101, 15, 272, 58)),
      nameLabel(first + 9, &firstCanvas, &firstCanvas, IRectangle(215, 80, 44, 20)),
      nameEntry(first + 11, &firstCanvas, &firstCanvas, IRectangle(95, 100, 283, 25), tab),
      programEntry(first + 5, &firstCanvas, &firstCanvas, IRectangle(23, 135, 427, 22), tab),
      options(first + 43, &firstCanvas, &firstCanvas, IRectangle(13, 170, 235, 110)),
      fullScreen(first + 45, &firstCanvas, &firstCanvas, IRectangle(22, 200, 168, 22), tab),
      memory(first + 53, &firstCanvas, &firstCanvas, IRectangle(22, 240, 109, 24), tab),
      mounts(first + 30, &firstCanvas, &firstCanvas, IRectangle(261, 170, 200, 110)),
      icon(first + 13, &firstCanvas, &firstCanvas, IRectangle(23, 290, 40, 40)),
      loadIcon(first + 3, &firstCanvas, &firstCanvas, IRectangle(80, 296, 98, 29), tab),
      editor(first + 139, &firstCanvas, &firstCanvas, IRectangle(261, 290, 200, 80),
             (IMultiLineEdit::defaultStyle() & ~IMultiLineEdit::wordWrap) | IMultiLineEdit::horizontalScroll),
      tempDir(first + 150, &firstCanvas, &firstCanvas, IRectangle(6, 340, 240, 26)),
      currentFile(first + 8, &firstCanvas, &firstCanvas, IRectangle(23, 385, 427, 22),
                  IEntryField::defaultStyle() | IEntryField::readOnly),
      hiddenEntry(first + 153, &firstCanvas, &firstCanvas, IRectangle(95, 233, 283, 25), IWindow::noStyle),
      ask(first + 154, &client, &client, IRectangle(68, 523, 61, 29), tab),
      save(first + 155, &client, &client, IRectangle(197, 523, 61, 29), tab) {
    // The first page gets its canvas at once; the second page's window is only set in
    // makeSecondPage.
    firstPage.setTabText("Program").setWindow(&firstCanvas);
    secondPage.setTabText("Mount");
    pageHandler.addPage(&firstPage, &TestFrame::makeFirstPage).addPage(&secondPage, &TestFrame::makeSecondPage);
    // Lets the page handler see the notebook's page turns, which is what calls makeSecondPage.
    pageHandler.handleEventsFor(&notebook);
    notebook.setOrientation(INotebook::backpagesRightTabsTop)
        .setTabTextAlignment(INotebook::center)
        .setMajorTabSize(ISize{83, 27})
        .setTabShape(INotebook::rounded)
        .setBinding(INotebook::solid);

    const IResourceLibrary program;
    banner.setBitmap(program.loadBitmap(257));
    icon.setIcon(program.loadIcon(256));
    nameLabel.setText("Name");
    nameEntry.setText("Game");
    // The paste test's refusal case depends on this limit of 100 characters.
    programEntry.setLimit(100);
    options.setText("Fullscreen");
    fullScreen.setText("Full screen mode");
    for (const char* item : {"1", "2", "4", "8", "16"}) memory.addAsLast(item);
    for (const char* line : {"mount d \"/cdrom\" -t cdrom", "mount c \"/\""}) mounts.add(line);
    loadIcon.setText("Load Icon");
    // The core text uses CR LF, which the editor and paste tests count on in their expected texts
    // and cursor positions.
    editor.setText("[sdl]\r\nfullscreen=false\r\n");
    tempDir.setAlignment(IStaticText::topCenter);
    tempDir.setText("TempDir");
    currentFile.setText("current.cmd");
    hiddenEntry.setText("bat.def");
    ask.setText("Ask");
    save.setText("Save");

    messageBox.setTitle("KavrunGui");
    saveDialog.setFileName("*.cmd").setTitle("Save cmd file").setOKButtonText("Save").setSaveAsDialog();

    frame.setClient(&client);
    frame.setIcon(program.loadIcon(255));
    // The frame's enable notifications are how the dialog tests see the frame disabled while a
    // modal box is open.
    watch(frame, "frame", {IWindow::enableId});
    watch(nameEntry, "name", {IWindow::focusId, ITextControl::textId});
    watch(programEntry, "program", {IWindow::focusId, ITextControl::textId});
    watch(fullScreen, "check", {IWindow::focusId, ISettingButton::selectId});
    watch(memory, "spin", {IWindow::focusId, IBaseSpinButton::textId});
    watch(mounts, "list", {IWindow::focusId});
    watch(loadIcon, "button", {IWindow::focusId, IButton::buttonClickId});
    watch(editor, "editor", {IWindow::focusId});
    watch(notebook, "notebook", {IWindow::focusId});
    watch(secondPage, "secondPage", {IVBNotebookPage::pageSelectedId});
    watch(ask, "ask", {IWindow::focusId, IButton::buttonClickId});
    watch(save, "save", {IWindow::focusId, IButton::buttonClickId});
    watch(saveDialog, "saveDialog", {IVBFileDialog::pressedOkId});
    // Focus is given before the frame is shown, so the frame's first control focus happens without
    // waiting for it to appear.
    frame.setFocus();
    frame.show();
}

TestFrame::~TestFrame() = default;

void TestFrame::makeFirstPage() {}

// Later turns find the canvas already built and return. So "secondPage:built" is logged only once,
// before the page's pageSelected notification.
void TestFrame::makeSecondPage() {
    if (secondCanvas) return;
    log.push_back("secondPage:built");
    secondCanvas = std::make_unique<ICanvas>(first + 27, &notebook, &notebook);
    secondPage.setWindow(secondCanvas.get());
    drive = std::make_unique<ITextSpinButton>(first + 31, secondCanvas.get(), secondCanvas.get(),
                                              IRectangle(110, 57, 50, 22),
                                              ITextSpinButton::defaultStyle() | IBaseSpinButton::readOnly);
    for (const char* letter : {"A", "B", "C", "D"}) drive->addAsLast(letter);
    drive->setText("C");
}

// Notification is enabled on the source first, otherwise the observer would receive nothing.
// observers_ owns each observer, so it lasts as long as the frame and keeps writing into the same
// log.
void TestFrame::watch(IStandardNotifier& source, const std::string& name, std::vector<INotificationId> ids) {
    source.enableNotification();
    auto observer = std::make_unique<LoggingObserver>(name, log);
    for (const INotificationId id : ids) observer->handleNotificationsFor(source, id);
    observers_.push_back(std::move(observer));
}

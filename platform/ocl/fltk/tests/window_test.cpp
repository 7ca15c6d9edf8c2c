// A frame on a real X server, driven with real input events through xdotool.
#include "ocl/application.h"
#include "ocl/fltkbackend.h"
#include "ocl/iconstore.h"
#include "pngfile.h"
#include "screenshot.h"
#include "tempdir.h"
#include "windowtest.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace {

// The window is the frame's client area: 578 by 601 less border and title bar leaves 570 by 570.
// Each control's position is compared relative to the page canvas, since rectangles are given in
// their parent's coordinates.
TEST_F(WindowTest, ControlsStandWhereTheirRectanglesSay) {
    const Fl_Widget& canvas = widget(ui_->firstCanvas);
    EXPECT_EQ(window_->x(), 75);
    EXPECT_EQ(window_->y(), 8);
    EXPECT_EQ(window_->w(), 570);  // the frame less its dialog border and title bar
    EXPECT_EQ(window_->h(), 570);
    const IWindow* controls[] = {&ui_->banner, &ui_->nameEntry, &ui_->options, &ui_->memory, &ui_->mounts,
                                 &ui_->icon,   &ui_->loadIcon,  &ui_->editor,  &ui_->tempDir};
    for (const IWindow* control : controls) {
        const Fl_Widget& w = widget(*control);
        const IRectangle& rect = control->rect();
        EXPECT_EQ(w.x() - canvas.x(), rect.topLeft().x) << control->id();
        EXPECT_EQ(w.y() - canvas.y(), rect.topLeft().y) << control->id();
        EXPECT_EQ(w.w(), rect.width()) << control->id();
        EXPECT_EQ(w.h(), rect.height()) << control->id();
        EXPECT_TRUE(w.visible_r()) << control->id();
    }
    EXPECT_EQ(widget(ui_->ask).x(), 68);
    EXPECT_EQ(widget(ui_->ask).y(), 523);
    EXPECT_FALSE(widget(ui_->hiddenEntry).visible_r());

    // Taller tabs move the page down, its controls with it.
    const int pageTop = canvas.y();
    // Tabs 40 high instead of 27 move the page down by 13; the banner keeps its offset of 15
    // within the page.
    ui_->notebook.setMajorTabSize(ISize{83, 40});
    EXPECT_EQ(canvas.y(), pageTop + 13);
    EXPECT_EQ(widget(ui_->banner).y() - canvas.y(), 15);
}

// The log order shows the focus moving to the button before buttonClick is reported.
TEST_F(WindowTest, ClickOnAButtonMovesTheFocusBeforeTheClick) {
    clickOn(ui_->programEntry);
    clickOn(ui_->loadIcon);
    EXPECT_EQ(ui_->log, (Log{"program:IWindow::focus=1", "program:IWindow::focus=0", "button:IWindow::focus=1",
                             "button:IButton::buttonClick"}));
    EXPECT_TRUE(ui_->loadIcon.hasFocus());
}

// Three keys give three text notifications: one per key, not one for the whole string.
TEST_F(WindowTest, TypingReachesEntryFieldsAndSpinButtonsKeyByKey) {
    clickOn(ui_->programEntry);
    input_->type("a/b");
    EXPECT_EQ(ui_->programEntry.text(), IString("a/b"));
    EXPECT_EQ(std::count(ui_->log.begin(), ui_->log.end(), "program:ITextControl::text"), 3);

    clickOn(ui_->memory, 10);
    input_->type("12");
    EXPECT_EQ(ui_->memory.text(), IString("12"));
    EXPECT_EQ(std::count(ui_->log.begin(), ui_->log.end(), "spin:IBaseSpinButton::text"), 2);

    // The upper arrow steps to the next item, the Down key back.
    ui_->memory.setText("4");
    const Fl_Widget& spin = widget(ui_->memory);
    // The upper arrow sits at the spin button's upper-right corner. From "4" it steps to the next
    // item added, "8", and Down goes back to "4".
    input_->click(spin.x() + spin.w() - 4, spin.y() + 4);
    EXPECT_EQ(ui_->memory.text(), IString("8"));
    input_->key("Down");
    EXPECT_EQ(ui_->memory.text(), IString("4"));
}

// The read-only field refuses the typed character yet still takes the focus.
TEST_F(WindowTest, ReadOnlyFieldsTakeNoTyping) {
    clickOn(ui_->currentFile);
    input_->type("x");
    EXPECT_EQ(ui_->currentFile.text(), IString("current.cmd"));
    EXPECT_TRUE(ui_->currentFile.hasFocus());
}

TEST_F(WindowTest, TurningATabFocusesTheNotebookThenBuildsThePage) {
    const Fl_Widget& book = widget(ui_->notebook);
    // 4 + 83 + 40 reaches past the first tab, which is 83 wide per setMajorTabSize, into the
    // second. The log then shows the notebook focused, the page built, and the page selected, in
    // that order.
    input_->click(book.x() + 4 + 83 + 40, book.y() + 12);
    EXPECT_EQ(ui_->log, (Log{"notebook:IWindow::focus=1", "secondPage:built", "secondPage:IVBNotebookPage::pageSelected"}));
    EXPECT_EQ(ui_->notebook.topPage(), &ui_->secondPage);
    ASSERT_TRUE(ui_->drive);
    EXPECT_TRUE(widget(*ui_->drive).visible_r());
    EXPECT_FALSE(widget(ui_->firstCanvas).visible_r());

    input_->key("Left");  // the notebook has the focus: the key turns back
    EXPECT_EQ(ui_->notebook.topPage(), &ui_->firstPage);
    EXPECT_TRUE(widget(ui_->nameEntry).visible_r());
}

// The click and the space key each toggle the check box, so there are two select notifications.
// The FLTK button's value must match the core's state afterwards.
TEST_F(WindowTest, CheckBoxTogglesThroughTheCoreAndReportsThroughTheQueue) {
    clickOn(ui_->fullScreen, 8);
    EXPECT_TRUE(ui_->fullScreen.isSelected());
    input_->key("space");
    EXPECT_FALSE(ui_->fullScreen.isSelected());
    EXPECT_EQ(ui_->log, (Log{"check:IWindow::focus=1", "check:ISettingButton::select", "check:ISettingButton::select"}));
    EXPECT_EQ(static_cast<const Fl_Button&>(widget(ui_->fullScreen)).value(), 0);
}

// Tab follows the controls created with tabStop, in their order of creation: nameEntry,
// programEntry, fullScreen.
TEST_F(WindowTest, TabMovesTheFocusAlongTheTabStops) {
    clickOn(ui_->nameEntry);
    input_->key("Tab");
    EXPECT_TRUE(ui_->programEntry.hasFocus());
    input_->key("Tab");
    EXPECT_TRUE(ui_->fullScreen.hasFocus());
    input_->key("shift+Tab");
    EXPECT_TRUE(ui_->programEntry.hasFocus());
    EXPECT_EQ(ui_->log, (Log{"name:IWindow::focus=1", "name:IWindow::focus=0", "program:IWindow::focus=1",
                             "program:IWindow::focus=0", "check:IWindow::focus=1", "check:IWindow::focus=0",
                             "program:IWindow::focus=1"}));
}

// The cursor ends at 8 in core bytes: "[sdl]" is 5, "x" is 1, and the CR LF that Return inserted
// is 2.
TEST_F(WindowTest, EditorShowsLinesAndKeepsCrLfText) {
    clickOn(ui_->editor, 60, 8);  // into the first line
    input_->key("End");
    input_->type("x");
    input_->key("Return");
    EXPECT_EQ(ui_->editor.text(), IString("[sdl]x\r\n\r\nfullscreen=false\r\n"));
    EXPECT_EQ(ui_->editor.cursorPosition(), 8u);  // at the start of the new line
}

// The box is shown from inside the click handler, so the whole input goes in one xdotool run. The
// 0.6 s sleep gives the box time to appear before Escape. The log shows the frame disabled while
// the box stands, then enabled again with the focus back on ask.
TEST_F(WindowTest, QuestionAnsweredWithEscapeIsNoAndTheFocusComesBack) {
    IMessageBox::Response answer = IMessageBox::yes;
    auto observer = std::make_unique<FunctionConnection>([&](const INotificationEvent&) {
        answer = ui_->messageBox.show("Overwrite existing file?", IMessageBox::yesNoButton | IMessageBox::questionIcon);
    });
    observer->handleNotificationsFor(ui_->ask, IButton::buttonClickId);
    const Fl_Widget& ask = widget(ui_->ask);
    input_->xdotool({"mousemove", "--window", "%w", std::to_string(ask.x() + 10), std::to_string(ask.y() + 10),
                     "click", "1", "sleep", "0.6", "key", "Escape"});
    EXPECT_EQ(answer, IMessageBox::no);
    EXPECT_EQ(ui_->log, (Log{"ask:IWindow::focus=1", "ask:IButton::buttonClick", "frame:IWindow::enable=0",
                             "ask:IWindow::focus=0", "frame:IWindow::enable=1", "ask:IWindow::focus=1"}));
    EXPECT_TRUE(ui_->ask.hasFocus());
    input_->key("Tab");  // the keyboard works on from there
    EXPECT_TRUE(ui_->save.hasFocus());
}

TEST_F(WindowTest, QuestionAnsweredWithReturnIsYes) {
    IMessageBox::Response answer = IMessageBox::no;
    auto observer = std::make_unique<FunctionConnection>([&](const INotificationEvent&) {
        answer = ui_->messageBox.show("Overwrite existing file?", IMessageBox::yesNoButton | IMessageBox::questionIcon);
    });
    observer->handleNotificationsFor(ui_->ask, IButton::buttonClickId);
    const Fl_Widget& ask = widget(ui_->ask);
    input_->xdotool({"mousemove", "--window", "%w", std::to_string(ask.x() + 10), std::to_string(ask.y() + 10),
                     "click", "1", "sleep", "0.6", "key", "Return"});
    EXPECT_EQ(answer, IMessageBox::yes);
}

// xdotoolInTurn runs the command lists one after another. "search --sync" waits until a window
// titled "Save cmd file", the title TestFrame gives saveDialog, exists, and then focuses it so the
// typing reaches it.
TEST_F(WindowTest, SaveAsDialogOpensAtTheGivenPathAndAcceptsANewName) {
    testsupport::TempDir folder;
    ui_->saveDialog.setFileName(IString((folder / "draft.cmd").string()));
    auto observer = std::make_unique<FunctionConnection>([&](const INotificationEvent&) { ui_->saveDialog.showModally(); });
    observer->handleNotificationsFor(ui_->save, IButton::buttonClickId);
    const Fl_Widget& save = widget(ui_->save);
    // The chooser shows the folder with the path selected; the name typed over it stands in that folder.
    input_->xdotoolInTurn({{"mousemove", "--window", "%w", std::to_string(save.x() + 10), std::to_string(save.y() + 10),
                            "click", "1", "search", "--sync", "--name", "^Save cmd file$", "windowfocus", "--sync", "%1"},
                           {"sleep", "0.3", "type", "--delay", "20", "new.cmd"},
                           {"key", "Return"}});
    ASSERT_EQ(logFrom("frame"), (Log{"frame:IWindow::enable=0", "save:IWindow::focus=0", "frame:IWindow::enable=1",
                                      "save:IWindow::focus=1", "saveDialog:IVBFileDialog::pressedOkId"}));
    EXPECT_EQ(ui_->saveDialog.fileName().str(), (folder / "new.cmd").string());
}

// The dialog is closed with Escape, so no pressedOkId reaches the log and the initial file name is
// left as it was set.
TEST_F(WindowTest, OpenDialogClosedWithEscapeChoosesNothing) {
    IVBFileDialog programDialog(&ui_->frame);
    programDialog.enableNotification();
    programDialog.setFileName("*.exe;*.com;*.bat").setTitle("Set Program");
    LoggingObserver okObserver("programDialog", ui_->log);
    okObserver.handleNotificationsFor(programDialog, IVBFileDialog::pressedOkId);
    auto observer = std::make_unique<FunctionConnection>([&](const INotificationEvent&) { programDialog.showModally(); });
    observer->handleNotificationsFor(ui_->save, IButton::buttonClickId);
    const Fl_Widget& save = widget(ui_->save);
    input_->xdotoolInTurn({{"mousemove", "--window", "%w", std::to_string(save.x() + 10), std::to_string(save.y() + 10),
                            "click", "1", "search", "--sync", "--name", "^Set Program$", "windowfocus", "--sync", "%1"},
                           {"sleep", "0.3", "key", "Escape"}});
    EXPECT_EQ(logFrom("frame"), (Log{"frame:IWindow::enable=0", "save:IWindow::focus=0", "frame:IWindow::enable=1",
                                      "save:IWindow::focus=1"}));
    EXPECT_EQ(programDialog.initialFileName(), IString("*.exe;*.com;*.bat"));
}

// A 32x32 icon of one colour, so that any pixel at the control's middle has to show that colour
// once the icon is set.
TEST_F(WindowTest, IconControlShowsAnIconLoadedAtRunTime) {
    RgbaImage red(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = red.at(x, y);
            p[0] = 220, p[1] = 30, p[2] = 30, p[3] = 255;
        }
    const Fl_Widget& icon = widget(ui_->icon);
    auto middle = [&] {
        XInput::settle();
        const RgbaImage shot = captureWindow(*window_);
        const auto* p = shot.at(icon.x() + icon.w() / 2, icon.y() + icon.h() / 2);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    ui_->icon.setIcon(IPointerHandle(iconstore::add(std::move(red))));
    EXPECT_EQ(middle(), (std::vector<int>{220, 30, 30}));
    ui_->icon.setIcon(IPointerHandle());  // a null handle shows nothing
    // With a null handle the middle pixel is expected to show the colour behind the icon, not the
    // old icon.
    EXPECT_EQ(middle(), (std::vector<int>{204, 204, 204}));
}

// A static text has no box: moved within its rectangle, it leaves nothing where it stood.
TEST_F(WindowTest, ARealignedTextLeavesNothingWhereItStood) {
    // Counts dark pixels, those with red below 128, in the middle third of the text's rectangle.
    // After the move to topLeft, any ink left there would be the old centred text that was not
    // erased.
    const Fl_Widget& text = widget(ui_->tempDir);
    ui_->tempDir.setAlignment(IStaticText::topLeft);
    XInput::settle();
    const RgbaImage shot = captureWindow(*window_);
    int ink = 0;
    for (int y = text.y(); y < text.y() + text.h(); ++y)
        for (int x = text.x() + text.w() / 3; x < text.x() + 2 * text.w() / 3; ++x)
            ink += shot.at(x, y)[0] < 128;  // the middle third, where the centred text stood
    EXPECT_EQ(ink, 0);
}

// The second argument runs the application's message loop while the xdotool commands proceed. The
// click closes the frame through the observer, and that must end run().
TEST_F(WindowTest, MessageLoopWaitsForInputUntilTheFrameCloses) {
    auto closer = std::make_unique<FunctionConnection>([&](const INotificationEvent&) { ui_->frame.close(); });
    closer->handleNotificationsFor(ui_->ask, IButton::buttonClickId);
    const Fl_Widget& ask = widget(ui_->ask);
    input_->xdotoolInTurn({{"sleep", "0.3", "mousemove", "--window", "%w", std::to_string(ask.x() + 10),
                            std::to_string(ask.y() + 10), "click", "1"}},
                          [] { ICurrentApplication::current().run(); });
    EXPECT_TRUE(ICurrentApplication::current().isLoopEnded());
    EXPECT_FALSE(ui_->frame.isVisible());
    EXPECT_FALSE(window_->shown());
}

// Writes the shot out as a PNG for a person to look at. More than 100 distinct colours, each
// packed as r<<16 | g<<8 | b, shows that real drawing happened and not a plain fill.
TEST_F(WindowTest, ScreenshotShowsTheDrawnFrame) {
    const RgbaImage shot = captureWindow(*window_);
    writePng(KV_TEST_OUTPUT_DIR "/frame.png", shot);
    EXPECT_EQ(shot.width, 570);
    EXPECT_EQ(shot.height, 570);
    std::set<std::uint32_t> colors;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const auto* p = shot.at(x, y);
            colors.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    EXPECT_GT(colors.size(), 100u);
    // The banner's navy left end where the bitmap control stands.
    const Fl_Widget& banner = widget(ui_->banner);
    const auto* pixel = shot.at(banner.x() + 4, banner.y() + 29);
    EXPECT_LT(pixel[0], 60);
    EXPECT_GT(pixel[2], pixel[0]);
}

// Focus given to a control of a frame that is still hidden keeps the frame hidden; the widget
// takes the focus once the frame shows.
TEST_F(WindowTest, FocusInAHiddenFrameWaitsUntilTheFrameShows) {
    // A second frame, never shown until later. The test checks that giving a control the focus
    // does not map the frame, and that the focus lands on the button once the frame is shown.
    IFrameWindow hidden(15100, nullptr, nullptr, IRectangle(600, 8, 200, 100), IFrameWindow::defaultStyle(), "h");
    ICanvas canvas(15101, &hidden, &hidden);
    hidden.setClient(&canvas);
    IPushButton button(15102, &canvas, &canvas, IRectangle(10, 10, 80, 29));
    button.setFocus();
    XInput::settle();
    EXPECT_FALSE(widget(hidden).as_window()->shown());
    hidden.show();
    XInput::settle();
    EXPECT_TRUE(widget(hidden).as_window()->shown());
    EXPECT_EQ(Fl::focus(), &widget(button));
}

// Where the window manager has put the window once it stayed there for a while.
std::pair<int, int> placeOnceStill(Fl_Window& window) {
    // Settles up to 40 times and stops early once the position has stayed the same for 8 settles
    // in a row; it returns the last position seen. Any move resets the still counter to 0.
    constexpr int rounds = 40, stillFor = 8;
    std::pair<int, int> place = outerTopLeft(window);
    for (int round = 0, still = 0; round < rounds && still < stillFor; ++round) {
        XInput::settle();
        const std::pair<int, int> now = outerTopLeft(window);
        still = now == place ? still + 1 : 0;
        place = now;
    }
    return place;
}

// The frame's rectangle names the whole frame, title bar included: under a window manager its
// title bar is on the screen, where a person can take it and move the frame.
TEST(FrameUnderAWindowManager, StandsWithItsTitleBarAtTheGivenCorner) {
    // ensure returns an empty string when an X server is available, otherwise the reason it is
    // not, which becomes the skip message.
    const std::string missing = XServer::ensure();
    if (!missing.empty()) GTEST_SKIP() << "window tests skipped: " << missing;
    WindowManager manager;
    ASSERT_EQ(manager.problem(), "");
    // The application state is reset before and after, so this frame, built outside the WindowTest
    // fixture, shares no state with the other tests.
    ICurrentApplication::current().reset();
    {
        FltkBackend backend;
        TestFrame ui;
        Fl_Window& window = *backend.widgetOf(ui.frame)->as_window();
        while (!window.visible()) Fl::wait(0.01);
        XInput::settle();
        EXPECT_EQ(placeOnceStill(window), std::make_pair(75, 8));
        XInput input(window);
        // The title bar taken at its middle and drawn 50 pixels right and down, in two moves.
        input.xdotool({"mousemove", "275", "16", "sleep", "0.2", "mousedown", "1", "sleep", "0.2",
                       "mousemove", "285", "26", "sleep", "0.2", "mousemove", "325", "66", "sleep", "0.2",
                       "mouseup", "1"});
        EXPECT_EQ(placeOnceStill(window), std::make_pair(125, 58));
    }
    ICurrentApplication::current().reset();
}

}  // namespace

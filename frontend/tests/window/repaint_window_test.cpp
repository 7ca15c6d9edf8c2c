// What the frame shows changes only where a person can see a change: controls of pages not
// in view stay off the screen whatever is done to them, and a control shown again draws whole.
#include "livekvfront.h"
#include "ocl/frame.h"
#include "ocl/textcontrols.h"
#include "pngfile.h"
#include "screenshot.h"
#include "windowids.h"
#include "xsession.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Page indices in the notebook; the test turns to the Config page so that the Program and Settings
// pages, whose controls it changes, stay out of view.
constexpr int kConfigPage = 5, kSettingsPage = 8;
// Id for the fresh frame in the second test; its canvas and entry take the next two ids.
constexpr unsigned long kFreshId = 16000;

class RepaintWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

// Sizes are compared as well because a 4x2 and a 2x4 picture hold pixel buffers of the same
// length.
bool samePixels(const RgbaImage& a, const RgbaImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// One row: the control is found by its kvid offset, and the name tells which row failed.
struct HiddenChange {
    const char* name;
    unsigned long offset;
    std::function<void(IWindow&)> change;
};

const auto kEnable = [](IWindow& control) { control.enable(); };
const auto kDisable = [](IWindow& control) { control.disable(); };
// The reference cast throws std::bad_cast if the control is not a text control.
const auto kRetext = [](IWindow& control) { dynamic_cast<ITextControl&>(control).setText("Changed"); };
const auto kShow = [](IWindow& control) { control.show(); };
const auto kHide = [](IWindow& control) { control.hide(); };

TEST_F(RepaintWindow, ControlsOfPagesNotInViewChangeNoPixel) {
    const HiddenChange changes[] = {
        {"program: enable Create Desktop Object", kvid::createObjectButton, kEnable},
        {"program: disable Load Icon", kvid::loadIconButton, kDisable},
        {"program: retext Current File", kvid::currentFileLabel, kRetext},
        {"program: hide Load Program", kvid::loadProgramButton, kHide},
        {"program: show Load Program", kvid::loadProgramButton, kShow},
        {"settings: disable Locate", kvid::locateButton, kDisable},
        {"settings: enable Locate", kvid::locateButton, kEnable},
        {"settings: retext the temporary directory", kvid::tempDirText, kRetext},
        {"settings: show the temporary-directory entry", kvid::tempDirEntry, kShow},
        {"settings: hide Set or change Temp Dir", kvid::tempDirButton, kHide},
    };
    LiveKvfront kvfront;
    kvfront.turnTo(kConfigPage);
    // Every row is compared with this one picture, so the changes add up; "show Load Program"
    // follows "hide Load Program" and undoes it.
    const RgbaImage before = kvfront.screenshot();
    for (const HiddenChange& row : changes) {
        row.change(kvfront.window(row.offset));
        const RgbaImage after = kvfront.screenshot();
        // Each failing row writes the same file, so the last failure's picture is the one kept.
        if (!samePixels(after, before)) writePng(KV_TEST_OUTPUT_DIR "/hidden-change.png", after);
        EXPECT_TRUE(samePixels(after, before)) << row.name;
    }
}

// The region of a shown window's picture that a widget covers.
RgbaImage region(const RgbaImage& shot, const Fl_Widget& part) {
    // Copies 4 bytes per pixel from the widget's rectangle; a 5x3 widget at (10, 10) takes cut
    // pixel (0, 0) from shot pixel (10, 10).
    RgbaImage cut(part.w(), part.h());
    for (int y = 0; y < part.h(); ++y)
        for (int x = 0; x < part.w(); ++x) std::copy_n(shot.at(part.x() + x, part.y() + y), 4, cut.at(x, y));
    return cut;
}

// The temporary-directory entry, hidden until its button is pressed, shows box, text and
// cursor as an entry made visible from the start does.
TEST_F(RepaintWindow, AnEntryShownLaterDrawsWhole) {
    LiveKvfront kvfront({.temp = "/tmp/kvtemp"});  // missing, so shown as it is
    kvfront.turnTo(kSettingsPage);
    kvfront.clickOn(kvfront.window(kvid::tempDirButton));
    // The typed text goes after the configured folder, so the entry ends up holding
    // "/tmp/kvtemp/var/tmp/kv", the text the fresh entry is given.
    kvfront.type("/var/tmp/kv");
    const Fl_Widget& shownLater = kvfront.widget(kvfront.window(kvid::tempDirEntry));
    const RgbaImage typed = region(kvfront.screenshot(), shownLater);

    IFrameWindow fresh(kFreshId, nullptr, nullptr, IRectangle(700, 8, 400, 120), IFrameWindow::defaultStyle(),
                       "Fresh");
    ICanvas canvas(kFreshId + 1, &fresh, &fresh);
    // The entry gets the same size as the one shown later; samePixels would fail on a size
    // difference alone.
    IEntryField entry(kFreshId + 2, &canvas, &canvas, IRectangle(10, 10, shownLater.w(), shownLater.h()));
    entry.setText("/tmp/kvtemp/var/tmp/kv");
    fresh.setClient(&canvas);
    // Gives the entry the focus so it draws a cursor, like the entry just typed into.
    entry.setFocus();
    fresh.show();
    Fl_Window& freshWindow = *kvfront.widget(fresh).as_window();
    while (!freshWindow.visible()) Fl::wait(0.01);
    XInput::settle();
    // The expected picture is cut from a capture of the fresh window, while the typed picture
    // comes from kvfront's screenshot.
    const RgbaImage expected = region(captureWindow(freshWindow), kvfront.widget(entry));
    if (!samePixels(typed, expected)) writePng(KV_TEST_OUTPUT_DIR "/entry-shown-later.png", typed);
    EXPECT_TRUE(samePixels(typed, expected));
}

}  // namespace

// What the frame shows changes only where a person can see a change: controls of pages not
// in view stay off the screen whatever is done to them, and a control shown again draws whole.
#include "livekvfront.h"
#include "ocl/textcontrols.h"
#include "pngfile.h"
#include "windowids.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kConfigPage = 5;

class RepaintWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

bool samePixels(const RgbaImage& a, const RgbaImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

struct HiddenChange {
    const char* name;
    unsigned long offset;
    std::function<void(IWindow&)> change;
};

const auto kEnable = [](IWindow& control) { control.enable(); };
const auto kDisable = [](IWindow& control) { control.disable(); };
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
    const RgbaImage before = kvfront.screenshot();
    for (const HiddenChange& row : changes) {
        row.change(kvfront.window(row.offset));
        const RgbaImage after = kvfront.screenshot();
        if (!samePixels(after, before)) writePng(KV_TEST_OUTPUT_DIR "/hidden-change.png", after);
        EXPECT_TRUE(samePixels(after, before)) << row.name;
    }
}

}  // namespace

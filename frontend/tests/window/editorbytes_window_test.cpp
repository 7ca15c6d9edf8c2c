// Bytes that are no UTF-8 in an editor of the real kvfront, with real clicks and keys: shown as
// replacements on lines of their own, and saved as they were loaded after typing next to them;
// a file holding a NUL is not loaded at all.
#include "kvfrontsession.h"
#include "pngfile.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::string_literals;

constexpr int kAutoexecPage = 6;
const int kLoad[] = {68 + 30, 523 + 14};
const int kSave[] = {197 + 30, 523 + 14};
const int kEditor[] = {18, 13, 437, 358};  // x, y, width, height on a text page
constexpr int kEditorInset = 4;            // its frame, never text

class EditorBytesWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

// The runs of pixel rows that hold ink inside the editor: one a line of text.
int inkedLines(const RgbaImage& picture) {
    const int width = kEditor[2] - 2 * kEditorInset, height = kEditor[3] - 2 * kEditorInset;
    const auto region = KvfrontSession::pageRegion(picture, kEditor[0] + kEditorInset,
                                                   kEditor[1] + kEditorInset, width, height);
    int lines = 0;
    bool inLine = false;
    for (int row = 0; row < height; ++row) {
        bool ink = false;
        for (int x = 0; x < width && !ink; ++x) {
            const std::uint8_t* pixel = &region[(static_cast<std::size_t>(row) * width + x) * 4];
            ink = pixel[0] < 128 && pixel[1] < 128 && pixel[2] < 128;
        }
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

std::string commandFile(const std::string& firstLine) {
    return "/* G */\r\nKAVRUN_CONF\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n" + firstLine +
           "\r\nrem next\r\n# mount section\r\nmount c \"/\"\r\n# end mount\r\n# program section\r\n"
           "# end program\r\n#end */\r\n";
}

TEST_F(EditorBytesWindow, ALatinOneLetterShowsOnItsOwnLineAndIsSavedAsItWas) {
    KvfrontSession kvfront;
    testsupport::writeFile(kvfront.work() / "latin.cmd", commandFile("echo caf\xE9"));
    kvfront.clickFrame(kLoad[0], kLoad[1]);
    kvfront.answerFileDialog("^Load cmd file$", "latin.cmd");
    kvfront.turnTo(kAutoexecPage);
    kvfront.clickPage(kEditor[0] + kEditor[2] / 2, kEditor[1] + kEditor[3] / 2);
    kvfront.key("ctrl+Home");
    kvfront.key("End");
    kvfront.type("s");

    RgbaImage picture;
    const bool sevenLines = kvfront.waitUntil([&] {
        picture = kvfront.picture();
        return inkedLines(picture) == 7;
    });
    writePng(std::filesystem::path(KV_TEST_OUTPUT_DIR) / "latin-one-letter.png", picture);
    EXPECT_TRUE(sevenLines) << "lines shown: " << inkedLines(picture);

    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", "kept.cmd");
    const std::filesystem::path kept = kvfront.work() / "kept.cmd";
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(kept); }));
    EXPECT_EQ(testsupport::readFile(kept), commandFile("echo caf\xE9s"));
}

// The load is refused with a message, and the texts saved after it are those from before.
TEST_F(EditorBytesWindow, AFileHoldingANulIsRefusedAndChangesNoText) {
    KvfrontSession kvfront;
    testsupport::writeFile(kvfront.work() / "nul.cmd", commandFile("config=a\0b"s));
    const std::filesystem::path before = kvfront.work() / "before.cmd", after = kvfront.work() / "after.cmd";
    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", before.filename().string());
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(before); }));

    kvfront.clickFrame(kLoad[0], kLoad[1]);
    kvfront.answerFileDialog("^Load cmd file$", "nul.cmd");
    ASSERT_TRUE(kvfront.waitForWindow("^KavrunGui$")) << "Line 7 holds a NUL byte: the file is not loaded";
    kvfront.keyTo("^KavrunGui$", "Return");
    kvfront.clickFrame(kSave[0], kSave[1]);
    kvfront.answerFileDialog("^Save cmd file$", after.filename().string());
    ASSERT_TRUE(kvfront.waitUntil([&] { return std::filesystem::exists(after); }));
    EXPECT_EQ(testsupport::readFile(after), testsupport::readFile(before));
}

}  // namespace

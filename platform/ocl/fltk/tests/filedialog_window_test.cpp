// The file chooser as a user meets it, typed into through xdotool: the name field holds what
// was typed, the name is taken in the folder shown, and the filter is the dialog's pattern.
#include "pngfile.h"
#include "screenshot.h"
#include "tempdir.h"
#include "widgetsearch.h"
#include "windowtest.h"

#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <filesystem>

namespace {

// What the open chooser showed at the last look: its name field, its filter and its picture
// when the field last changed; and whether it had to be closed for staying open too long.
struct Seen {
    std::string field, filter;
    RgbaImage picture{1, 1};
    int looks = 0;
    bool closed = false;
};

constexpr double kLookEvery = 0.05;  // seconds; keys come 30 ms apart, a step waits 300 ms
constexpr int kLooksBeforeClosing = 200;  // 10 s: far more than a row's input takes

void look(void* data) {
    Seen& seen = *static_cast<Seen*>(data);
    Fl_Window* chooser = Fl::modal();
    if (chooser && ++seen.looks > kLooksBeforeClosing) {
        seen.closed = true;
        chooser->hide();
    }
    Fl_Input* field = chooser ? firstOf<Fl_Input>(*chooser) : nullptr;  // the chooser's one text field
    Fl_Choice* filter = chooser ? firstOf<Fl_Choice>(*chooser) : nullptr;
    if (field && filter) {
        if (seen.field != field->value()) {
            seen.field = field->value();
            seen.picture = captureWindow(*chooser);
        }
        seen.filter = filter->text() ? filter->text() : "";
    }
    Fl::repeat_timeout(kLookEvery, look, data);
}

using Commands = std::vector<std::vector<std::string>>;
const std::vector<std::string> kToTheChooser = {"search",      "--sync", "--name", "^Choose$",
                                                "windowfocus", "--sync", "%1"};
std::vector<std::string> typing(const std::string& text) {
    return {"sleep", "0.3", "type", "--delay", "30", text};
}
const std::vector<std::string> kEnter = {"sleep", "0.3", "key", "Return"};
// A click on the chooser at (x, y), given so many times.
std::vector<std::string> clicking(int x, int y, int times) {
    return {"sleep", "0.3", "search", "--name", "^Choose$", "mousemove", "--window", "%1", std::to_string(x),
            std::to_string(y), "click", "--repeat", std::to_string(times), "--delay", "80", "1"};
}
const std::vector<std::string> kOkButton = clicking(355, 357, 1);  // while it keeps its default label
const std::vector<std::string> kOpenSecondInList = clicking(40, 72, 2);  // the first is "../"
const std::vector<std::string> kIntoTheField = clicking(300, 317, 1);

// "{f}" in a row stands for the test's folder.
std::string inFolder(const std::string& text, const std::filesystem::path& folder) {
    const std::string marker = "{f}";
    std::string result = text;
    for (std::size_t at = result.find(marker); at != std::string::npos;
         at = result.find(marker, at + folder.string().size()))
        result.replace(at, marker.size(), folder.string());
    return result;
}

TEST_F(WindowTest, TypedNamesAreTakenAsTypedInTheFolderShown) {
    const struct {
        const char* name;
        std::vector<std::string> fileNames;  // given to the dialog in turn
        bool saveAs;
        Commands keys;
        const char *field, *chosen, *filter;  // the field before the last key
    } cases[] = {
        {"save: a bare name with Enter", {"{f}/*.cmd"}, true, {typing("keen"), kEnter},
         "keen", "{f}/keen", "*.cmd"},
        {"save: a remembered path replaced, OK button", {"*.cmd", "{f}/draft.cmd"}, true,
         {typing("keen"), kOkButton}, "keen", "{f}/keen", "*.cmd"},
        {"open: an absolute path as typed", {"*.cmd"}, false, {typing("{f}/sub/game.cmd"), kEnter},
         "{f}/sub/game.cmd", "{f}/sub/game.cmd", "*.cmd"},
        {"open: a relative path in the folder shown", {"{f}/*.cmd"}, false,
         {typing("sub/game.cmd"), kOkButton}, "sub/game.cmd", "{f}/sub/game.cmd", "*.cmd"},
        {"program: a backslash is a character", {"*.exe;*.com;*.bat", "{f}/doom.exe"}, false,
         {typing("a\\b.exe"), kEnter}, "a\\b.exe", "{f}/a\\b.exe", "*.{exe,com,bat}"},
        {"directory: a typed folder opens", {"{f}/*.*"}, false,
         {typing("sub"), kEnter, typing("game.cmd"), kEnter}, "game.cmd", "{f}/sub/game.cmd", "All Files (*)"},
        {"directory: a folder opened in the list", {"{f}/*.*"}, false,
         {kOpenSecondInList, kIntoTheField, typing("game.cmd"), kOkButton}, "game.cmd", "{f}/sub/game.cmd", "All Files (*)"},
    };
    testsupport::TempDir folder;
    std::filesystem::create_directory(folder / "sub");
    testsupport::writeFile(folder / "sub" / "game.cmd", "");
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IVBFileDialog dialog(&ui_->frame);
        dialog.setTitle("Choose");
        for (const std::string& name : c.fileNames)
            dialog.setFileName(IString(inFolder(name, folder.path())));
        if (c.saveAs) dialog.setSaveAsDialog();
        Commands commands{kToTheChooser};
        for (const auto& step : c.keys) {
            commands.push_back(step);
            for (std::string& argument : commands.back()) argument = inFolder(argument, folder.path());
        }
        Seen seen;
        Fl::add_timeout(kLookEvery, look, &seen);
        input_->xdotoolInTurn(commands, [&] { dialog.showModally(); });
        Fl::remove_timeout(look, &seen);
        writePng(KV_TEST_OUTPUT_DIR "/chooser" + std::to_string(++row) + ".png", seen.picture);
        EXPECT_FALSE(seen.closed);
        EXPECT_EQ(seen.field, inFolder(c.field, folder.path()));
        EXPECT_EQ(seen.filter, c.filter);
        EXPECT_EQ(dialog.initialFileName().str(), inFolder(c.chosen, folder.path()));
    }
}

}  // namespace

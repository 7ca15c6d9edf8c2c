// The rule behind the front end's controls: passing the focus through a control without
// changing it changes no byte of what is saved. Each file is loaded and saved plainly, then
// loaded again, the focus moved through every control of every page, and saved under a new
// name: both saves hold the same bytes. What is saved depends on the file alone: one front end
// takes every file in turn, each after the one before it, and saves what a fresh one saves;
// and a file this program saved comes back byte for byte. An edit keeps the sections whole and
// the user's lines in their order, through the next load and edit too, in either kind of file.
#include "frontfixture.h"
#include "ocl/application.h"
#include "ocl/multilineedit.h"
#include "ocl/spinbutton.h"
#include "userlines.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::readFile;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;
using Page = kvguiImpl::Page;
using Lines = std::vector<std::string>;

enum class Kind { command, settings };

constexpr const char* kNotSaved = "(not saved)";

struct FileCase {
    std::string name;
    fs::path path;
    Kind kind;
};

// The frame's own Load and Save, or the Imp. Exp. page's Load Conf and Save Conf.
struct FileButtons {
    Page page;
    unsigned long load, save;
};

FileButtons buttonsFor(Kind kind) {
    if (kind == Kind::command) return {Page::program, kvid::loadButton, kvid::saveButton};
    return {Page::impExp, kvid::loadConfButton, kvid::saveConfButton};
}

constexpr Page kPages[] = {Page::program, Page::impExp, Page::mount,    Page::system,  Page::sound,
                           Page::config,  Page::autoexec, Page::rexx, Page::settings};
constexpr unsigned long kLastOffset = kvid::confNameField;  // the highest the frame gives

// Every control a user can reach on each page gets the focus once, in the order of its id.
void passThroughEveryControl(FrontEnd& front) {
    for (const Page page : kPages) {
        front.turnTo(page);
        for (unsigned long offset = 0; offset <= kLastOffset; ++offset) {
            IWindow* window = ICurrentApplication::current().windowWithId(kvid::frame + offset);
            if (window && window->isShowing()) front.driver.moveFocusTo(*window);
        }
    }
}

class Untouched {
public:
    explicit Untouched(const FileCase& file) : file_(file), buttons_(buttonsFor(file.kind)) {
        front_.start();
    }

    // The bytes saved after a load (none for the start-up texts, the templates), with the focus
    // passed through every control in between or not.
    std::string loadAndSave(bool passThrough, const std::string& savedName) {
        if (!file_.path.empty()) act(buttons_.load, file_.path);
        if (passThrough) passThroughEveryControl(front_);
        const fs::path saved = front_.work() / (savedName + (file_.kind == Kind::command ? ".cmd" : ".conf"));
        act(buttons_.save, saved);
        return fs::exists(saved) ? readFile(saved) : kNotSaved;
    }

private:
    void act(unsigned long button, const fs::path& path) {
        front_.driver.answerFileDialog(path.string());
        front_.turnTo(buttons_.page);
        EXPECT_TRUE(front_.driver.click(front_.control(button)));
    }

    FileCase file_;
    FileButtons buttons_;
    FrontEnd front_{{.location = "/opt/kv"}};
};

// The frame's own load: whether it took the file.
bool frameLoad(FrontEnd& front, Kind kind, const fs::path& path) {
    if (kind == Kind::command) return front.frame().loadCommandFile(path.string());
    return front.frame().loadConfFile(path.string());
}

// The frame's own save under a new name in the work folder: the bytes written.
std::string frameSave(FrontEnd& front, Kind kind, const std::string& name) {
    const std::string path = (front.work() / name).string();
    const auto written =
        kind == Kind::command ? front.frame().saveCommandFile(path) : front.frame().saveConfFile(path);
    return written ? readFile(*written) : kNotSaved;
}

// Blocks and headers that the program entry, the DOS group and the name entry cannot stand
// for: passing through them left them rewritten.
std::vector<FileCase> ownCases(const fs::path& folder) {
    const std::string head = "/* Game */\r\nexit\r\n";
    const std::string marker = "KAVRUN_CONF /*\r\n#\r\n[sdl]\r\n[autoexec]\r\n#\r\n";
    const std::string mounts = "# mount section\r\nmount c \"/\"\r\n# end mount\r\n";
    const auto block = [](const std::string& lines) {
        return "# program section\r\n" + lines + "# end program\r\n";
    };
    const struct {
        const char* name;
        std::string header, autoexec;
    } files[] = {
        {"program without extension", head, mounts + block("c:\r\ncd \\games\\doom\r\ndoom\r\n")},
        {"program with arguments", head,
         mounts + block("d:\r\ncd \\games\r\ngame.exe -cfg c:\\game.cfg\r\n") + "exit\r\n"},
        {"cd with a slash", head, mounts + block("c:\r\ncd /games\r\nloadfix -32 x.exe\r\n")},
        {"no program block, exit", head, mounts + "c:\r\nexit\r\n"},
        {"no mount section", head, block("")},
        {"comment spanning lines", "/*\r\n * Doom launcher\r\n */\r\nexit\r\n", mounts + block("")},
        {"latin-1 byte", "/* Caf\xe9 */\r\nexit\r\n", mounts + block("c:\r\ncd \\caf\xe9\r\nx.exe\r\n")},
        {"nul byte", head, mounts + block("c:\r\ncd \\g\r\nx\0y.exe\r\n"s)},
        {"exit inside the mount section", head, block("") + "# mount section\r\nexit\r\n# end mount\r\n"},
        {"a mount command as the program", head,
         mounts + block("c:\r\ncd \\\r\nmount d /srv/cd -t cdrom\r\n")},
        {"loadfix and exit", head,
         mounts + block("c:\r\ncd \\games\\doom\r\nloadfix -32 doom.exe\r\n") + "exit\r\n"},
    };
    std::vector<FileCase> cases;
    for (const auto& file : files) {
        const fs::path path = folder / (std::string(file.name) + ".cmd");
        writeFile(path, file.header + marker + file.autoexec + "#end */\r\n");
        cases.push_back({file.name, path, Kind::command});
    }
    return cases;
}

// Settings files as written by hand, each to have its sections built; the first follows the
// command file with Eatmem and exit.
std::vector<FileCase> ownSettingsCases(const fs::path& folder) {
    const struct {
        const char* name;
        std::string autoexec;
    } files[] = {
        {"a mount right after [autoexec]", "mount c /srv/dos\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n"},
        {"its own loadfix and exit", "c:\r\ncd \\games\\doom\r\nloadfix -32 doom.exe\r\ncls\r\nexit\r\n"},
        {"commands between two mounts",
         "@echo off\r\nmount c /srv/dos\r\nc:\r\ncd utils\r\nmouse.com\r\nmount d /srv/cd -t cdrom\r\n"
         "d:\r\ncd \\game\r\nsetup.exe\r\n"},
        {"a mount above its own empty section",
         "mount c /srv/dos\r\n# mount section\r\n# end mount\r\nc:\r\ncd \\games\\keen\r\nkeen4e.exe\r\n"},
    };
    std::vector<FileCase> cases;
    for (const auto& file : files) {
        const fs::path path = folder / (std::string(file.name) + ".conf");
        writeFile(path, "[sdl]\r\nfullscreen=false\r\n[autoexec]\r\n" + file.autoexec);
        cases.push_back({file.name, path, Kind::settings});
    }
    return cases;
}

std::vector<FileCase> corpus(const fs::path& folder, Kind kind) {
    std::vector<FileCase> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        cases.push_back({entry.path().filename().string(), entry.path(), kind});
    std::sort(cases.begin(), cases.end(),
              [](const FileCase& a, const FileCase& b) { return a.name < b.name; });
    return cases;
}

// Every file of the rule: the own files, the fuzzers' seeds and the templates.
std::vector<FileCase> ruleFiles(const fs::path& own) {
    std::vector<FileCase> cases = ownCases(own);
    for (FileCase& file : ownSettingsCases(own)) cases.push_back(std::move(file));
    const fs::path seeds(KV_FUZZ_CORPUS_DIR);
    for (const Kind kind : {Kind::command, Kind::settings}) {
        const fs::path folder = seeds / (kind == Kind::command ? "commandfile_fuzz" : "settingsfile_fuzz");
        for (FileCase& seed : corpus(folder, kind)) cases.push_back(std::move(seed));
    }
    cases.push_back({"templates, as started", {}, Kind::command});
    cases.push_back({"templates, as started, Save Conf", {}, Kind::settings});
    cases.push_back({"conf.def", fs::path(KV_TEMPLATE_DIR) / "conf.def", Kind::settings});
    return cases;
}

// One front end at a time: each sets the environment's folders.
std::string plainSave(const FileCase& file) { return Untouched(file).loadAndSave(false, "plain"); }

TEST(Untouched, PassingTheFocusThroughEveryControlChangesNoSavedByte) {
    testsupport::TempDir own;
    for (const FileCase& file : ruleFiles(own.path())) {
        SCOPED_TRACE(file.name);
        const std::string expected = plainSave(file);
        EXPECT_EQ(Untouched(file).loadAndSave(true, "passed"), expected);
    }
}

TEST(Untouched, NothingOfOneFileReachesTheNextAndASavedFileComesBackWhole) {
    testsupport::TempDir own;
    const std::vector<FileCase> cases = ruleFiles(own.path());
    std::vector<std::string> saved;
    for (const FileCase& file : cases) saved.push_back(plainSave(file));
    FrontEnd walk({.location = "/opt/kv"});
    walk.start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Kind kind = cases[i].kind;
        const std::string number = std::to_string(i) + (kind == Kind::command ? ".cmd" : ".conf");
        if (!cases[i].path.empty() && frameLoad(walk, kind, cases[i].path)) {
            EXPECT_EQ(frameSave(walk, kind, "taken" + number), saved[i]) << "the file before reached it";
        }
        if (saved[i] == kNotSaved) continue;  // texts no file can hold
        writeFile(walk.work() / ("saved" + number), saved[i]);
        ASSERT_TRUE(frameLoad(walk, kind, walk.work() / ("saved" + number)));
        EXPECT_EQ(frameSave(walk, kind, "again" + number), saved[i]) << "the saved file changed";
    }
}

// The user's edit: a mount added on the Mount page, Eatmem switched on the System page.
constexpr unsigned long kCloseOnExit = 78, kEatmem = 79;  // the System page's DOS group
const std::string kAddedMount = "mount D \"/srv/added\" ";

void addMountAndSwitchEatmem(FrontEnd& front) {
    front.turnTo(Page::mount);
    ASSERT_TRUE(front.driver.replaceText(front.control(kvid::pathEntry), "/srv/added"));
    ASSERT_TRUE(front.driver.spinUp(front.control<ITextSpinButton>(kvid::driveSpin)));  // D
    ASSERT_TRUE(front.driver.click(front.control(kvid::addButton)));
    front.turnTo(Page::system);
    ASSERT_TRUE(front.driver.click(front.control(kEatmem)));
    ASSERT_TRUE(front.driver.moveFocusTo(front.control(kCloseOnExit)));
}

// The lines of the settings and autoexec texts as the file holds them; the start-up texts without
// a file.
Lines userLines(FrontEnd& front, Kind kind, const fs::path& path) {
    if (path.empty())
        return textLines(front.control<IMultiLineEdit>(kvid::configEditor).text().str() +
                         front.control<IMultiLineEdit>(kvid::autoexecEditor).text().str());
    if (kind == Kind::settings) return userlines::fileUserLines(path.string(), SettingsFileSplit());
    const bool markerBeginsALine = scanCommandFile(path.string()).found == Found::atLineStart;
    return userlines::fileUserLines(path.string(), CommandFileSplit(markerBeginsALine));
}

// Loads the file (none: the start-up texts), edits and saves it in the given kind: the name
// saved, or nothing when no file could hold the texts.
std::optional<fs::path> loadEditAndSave(FrontEnd& front, Kind loadKind, const fs::path& path, Kind saveKind,
                                        const std::string& name) {
    if (!path.empty() && !frameLoad(front, loadKind, path)) return std::nullopt;
    addMountAndSwitchEatmem(front);
    if (frameSave(front, saveKind, name) == kNotSaved) return std::nullopt;
    return front.work() / (name + (saveKind == Kind::command ? ".cmd" : ".conf"));
}

// A section the saved file holds is found by its next load.
void expectNoMessageOfAHeldSection(const std::vector<std::string>& told, const Lines& saved) {
    for (const std::string& text : told) {
        EXPECT_EQ(text.find("Mount section not found"), std::string::npos);
        if (userlines::holdsBlockOnce(saved)) {
            EXPECT_EQ(text.find("Program section not found"), std::string::npos);
        }
    }
}

// Any texts make a command file; a settings file needs "[sdl]", which a command file's settings
// text may lack.
std::vector<Kind> saveKindsFor(Kind loaded) {
    if (loaded == Kind::command) return {Kind::command};
    return {Kind::settings, Kind::command};
}

TEST(Untouched, AnEditKeepsTheSectionsAndTheUsersLinesThroughTheNextLoadAndEdit) {
    testsupport::TempDir own;
    for (const FileCase& file : ruleFiles(own.path())) {
        for (const Kind saveKind : saveKindsFor(file.kind)) {
            SCOPED_TRACE(file.name + (saveKind == Kind::command ? ", saved as a command file" : ""));
            FrontEnd front({.location = "/opt/kv"});
            front.start();
            const Lines user = userLines(front, file.kind, file.path);
            const auto first = loadEditAndSave(front, file.kind, file.path, saveKind, "first");
            if (!first) continue;  // a file not loaded, or texts no file can hold
            const Lines firstSaved = userLines(front, saveKind, *first);
            EXPECT_EQ(userlines::editedLinesProblem(user, firstSaved, kAddedMount), std::nullopt);
            const std::size_t toldBefore = front.messageTexts().size();
            const auto second = loadEditAndSave(front, saveKind, *first, saveKind, "second");
            const std::vector<std::string> told = front.messageTexts();
            expectNoMessageOfAHeldSection({told.begin() + toldBefore, told.end()}, firstSaved);
            ASSERT_TRUE(second) << "the saved file loaded and saved again";
            EXPECT_EQ(userlines::editedLinesProblem(user, userLines(front, saveKind, *second), kAddedMount),
                      std::nullopt);
        }
    }
}

}  // namespace

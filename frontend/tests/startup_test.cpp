// Start-up loading: templates, the emulator location from the profile, the temporary directory.
#include "frontfixture.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "os2/profile.h"
#include "tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

using Page = kvguiImpl::Page;
// The message expected when the profile gives no usable emulator location; the cases below take it
// as their default, so only a case with another message names one.
const std::string kLocationMessage = "Kavrunlocation not found,\nset location in settings";

// Reads the current text of the frame's control at the given kvid offset, looked up as an
// ITextControl.
std::string textOf(FrontEnd& front, unsigned long offset) {
    return front.control<ITextControl>(offset).text().str();
}

// Puts the profile over its size limit with a comment line, keeping its entries.
void overfill(const std::filesystem::path& profile) {
    // One ';' plus os2::kMaxProfileSize 'x' characters plus a newline is longer than the limit on
    // its own, so the file exceeds it whatever it held; appending after the old bytes leaves the
    // existing entries ahead of the comment.
    const std::string comment = ";" + std::string(os2::kMaxProfileSize, 'x') + "\n";
    testsupport::writeFile(profile, testsupport::readFile(profile) + comment);
}

TEST(StartUp, EverythingPresentShowsNoMessageAndFillsTheWindowBeforeItShows) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    EXPECT_TRUE(front.messageTexts().empty());
    EXPECT_TRUE(front.frame().isVisible());
    EXPECT_EQ(textOf(front, kvid::configEditor), testsupport::readFile(front.work() / "conf.def"));
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), testsupport::readFile(front.work() / "bat.def"));
    std::string header = testsupport::readFile(front.work() / "cmd.def");
    // Puts the set line after the second "\r\n" of cmd.def, making it the third line; for
    // "a\r\nb\r\nc" the first break is at 1, the second search starts at 3 and finds 4, and the
    // insert at 6 gives "a\r\nb\r\n'set kavrundir=/opt/kv'\r\nc".
    header.insert(header.find("\r\n", header.find("\r\n") + 2) + 2, "'set kavrundir=/opt/kv'\r\n");
    EXPECT_EQ(textOf(front, kvid::rexxEditor), header);
    EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/opt/kv");
    EXPECT_EQ(textOf(front, kvid::defaultConfEntry), "/opt/kv/kavrun.conf");
    EXPECT_EQ(textOf(front, kvid::tempDirText), "/tmp/kvtemp");
    EXPECT_EQ(textOf(front, kvid::tempDirEntry), "/tmp/kvtemp");
    // The location is read back from the profile under application "Kavrun", key "Location".
    EXPECT_EQ(os2::ProfileFile(front.profile()).query("Kavrun", "Location"), "/opt/kv");
    for (Page page :
         {Page::program, Page::impExp, Page::config, Page::autoexec, Page::rexx, Page::settings}) {
        // On a failure, the trace shows the page's enum value.
        SCOPED_TRACE(static_cast<int>(page));
        EXPECT_NE(front.impl().page(page).window(), nullptr);
    }
}

TEST(StartUp, MissingTemplatesAreToldInOrderBeforeTheWindowAndLeaveTheirTextsEmpty) {
    FrontEnd front({.templates = {"cmd.def"}, .location = "/opt/kv"});
    // makeFrameOnly stops before the window shows, so the messages are checked as told before it,
    // and the frame is still hidden.
    front.makeFrameOnly();
    EXPECT_FALSE(front.frame().isVisible());
    EXPECT_EQ(front.messageTexts(), (std::vector<std::string>{"bat.def not found, put it in the same dir",
                                                              "conf.def not found, put it in the same dir",
                                                              "Mount section not found/nor messed up/nlook in BAT",
                                                              "Program section not found/nor messed up/nlook in BAT"}));
    EXPECT_EQ(textOf(front, kvid::configEditor), "");
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), "");
    // The rexx editor still holds cmd.def's text: one template missing leaves the others loaded.
    EXPECT_FALSE(textOf(front, kvid::rexxEditor).empty());
}

// A profile without a usable location is no entry: the message, the initial texts, no write.
TEST(StartUp, ProfileWithoutAUsableLocationCountsAsNoEntry) {
    // Each case names the application, key and value to write, whether to overfill afterwards, and
    // the message expected; a case without an application writes no profile at all.
    const struct {
        const char* name;
        std::optional<std::string> app, key, value;
        bool overSize = false;
        std::string message = kLocationMessage;
    } cases[] = {
        {"no profile", std::nullopt, std::nullopt, std::nullopt},
        {"application without the key", "Kavrun", "Other", "x"},
        {"empty location", "Kavrun", "Location", ""},
        {"a quote the header line cannot hold", "Kavrun", "Location", "/opt/it's", false,
         "Directory can't hold a single quote:\n/opt/it's\nset location in settings"},
        {"a profile over the size limit", "Kavrun", "Location", "/opt/kv", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh front end for each case, so no profile carries over from the case before.
        FrontEnd front;
        if (c.app) {
            // An ASSERT failure inside the loop ends the whole test, not only this case.
            ASSERT_TRUE(os2::ProfileFile(front.profile()).write(*c.app, *c.key, *c.value));
        }
        // Overfilling comes after the write, so the Location entry is present but the file is over
        // the limit.
        if (c.overSize) overfill(front.profile());
        front.start();
        EXPECT_EQ(front.messageTexts(), std::vector<std::string>{c.message});
        // With no usable location, the initial texts stay: "KavrunDir" and the conf name with no
        // directory in front.
        EXPECT_EQ(textOf(front, kvid::emulatorDirText), "KavrunDir");
        EXPECT_EQ(textOf(front, kvid::defaultConfEntry), "kavrun.conf");
    }
}

// A normal account sets none of the variables: the system's folder, silently. The page shows the
// folder as configured, never the private subfolder that a run writes into, and start-up makes
// no subfolder.
TEST(StartUp, TheSettingsPageShowsTheTemporaryFolderAsConfigured) {
    testsupport::TempDir shared;
    // Mode 01777 is world-writable with the sticky bit, as a system temporary folder is.
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    const struct {
        const char* name;
        std::optional<std::string> temp;
        std::string shown;
    } cases[] = {
        {"none set", std::nullopt, "/tmp"},
        {"a shared folder", shared.path().string(), shared.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEnd front({.location = "/opt/kv", .temp = c.temp});
        front.start();
        EXPECT_TRUE(front.messageTexts().empty());
        EXPECT_EQ(textOf(front, kvid::tempDirText), c.shown);
        EXPECT_EQ(textOf(front, kvid::tempDirEntry), c.shown);
    }
    // Checked after both front ends have run: neither start-up made a subfolder in the shared
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(shared.path()));
}

// Only a regular file is a template: a FIFO would hold the start-up for ever, a folder holds no
// text. Neither is waited on or read.
TEST(StartUp, ATemplateThatIsNoRegularFileCountsAsMissing) {
    FrontEnd front({.templates = {"cmd.def"}, .location = "/opt/kv"});
    // Opening a FIFO for reading blocks until a writer comes, so makeFrameOnly returning at all
    // shows it was never opened.
    ASSERT_EQ(::mkfifo((front.work() / "bat.def").c_str(), 0600), 0);
    std::filesystem::create_directory(front.work() / "conf.def");
    front.makeFrameOnly();
    const auto messages = front.messageTexts();
    // Guards the indexing below, so a short list fails here instead of reading out of range.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "bat.def not found, put it in the same dir");
    EXPECT_EQ(messages[1], "conf.def not found, put it in the same dir");
    EXPECT_EQ(textOf(front, kvid::configEditor), "");
    EXPECT_EQ(textOf(front, kvid::autoexecEditor), "");
}

TEST(StartUp, AnErrorWhileLoadingIsTheStartFailure) {
    FrontEnd front;
    std::filesystem::remove(front.work() / "conf.def");
    // A regular file there that fails on reading, even for root.
    std::filesystem::create_symlink("/proc/self/mem", front.work() / "conf.def");
    front.start();
    // The failure text carries the file name and the system's error string.
    EXPECT_EQ(front.mainPart()->startFailure(), "Cannot open the file conf.def: Input/output error");
    // After a start failure no frame is left, so looking up its id throws.
    EXPECT_THROW(front.driver.find(kvid::frame), std::invalid_argument);
}

TEST(EmulatorLocation, LocatingAProgramStoresItsDirectoryEverywhere) {
    {
        // The inner block ends the first front end before the second one is built.
        FrontEnd front({.location = "/old"});
        front.start();
        front.turnTo(Page::settings);
        // The dialog's answer is a program path; its directory is everything before the last
        // slash, with the space kept.
        front.driver.answerFileDialog("/opt/kv games/kavrun.exe");
        ASSERT_TRUE(front.driver.click(front.control(kvid::locateButton)));
        EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/opt/kv games");
        // The default conf entry is the directory with "/kavrun.conf" appended.
        EXPECT_EQ(textOf(front, kvid::defaultConfEntry), "/opt/kv games/kavrun.conf");
        EXPECT_EQ(os2::ProfileFile(front.profile()).query("Kavrun", "Location"), "/opt/kv games");
    }
    FrontEnd later({.location = "/opt/kv games"});
    later.start();
    EXPECT_EQ(textOf(later, kvid::emulatorDirText), "/opt/kv games");
}

// A line break would split the header's directory line; the profile cannot hold one either.
TEST(EmulatorLocation, ALineBreakInTheDirectoryIsRefusedAndChangesNothing) {
    // Both a line feed and a lone carriage return are refused.
    for (const char* located : {"/opt/kv\ngames/kavrun.exe", "/opt/kv\rgames/kavrun.exe"}) {
        SCOPED_TRACE(located);
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        // Header and profile bytes are taken before the call, so the checks below show that
        // nothing changed.
        const std::string header = front.impl().rexxEditor().text().str();
        const std::string profile = testsupport::readFile(front.profile());
        // Calls the frame directly, not through the file dialog, so the line break reaches the
        // check unchanged.
        front.frame().setEmulatorLocation(located);
        EXPECT_EQ(front.messageTexts(), std::vector<std::string>{"Directory can't hold a line break"});
        EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/opt/kv");
        EXPECT_EQ(textOf(front, kvid::defaultConfEntry), "/opt/kv/kavrun.conf");
        EXPECT_EQ(front.impl().rexxEditor().text().str(), header);
        EXPECT_EQ(testsupport::readFile(front.profile()), profile);
    }
}

// The directory holds for the session all the same. A profile that is no text the front end reads
// would be garbled by a rewrite, or lose what follows a Ctrl-Z: it is left as it is, and the message
// says so.
TEST(EmulatorLocation, AProfileThatCannotBeWrittenIsToldWithWhyAndTheDirectoryStillShows) {
    // Shared by both Ctrl-Z cases: a NUL past the Ctrl-Z still gets the Ctrl-Z message.
    const std::string goesOn =
        "it goes on after a Ctrl-Z, where this program stops reading; it is left as it is";
    const struct {
        const char* name;
        // A plain function pointer: the lambdas capture nothing and convert to it, and overfill
        // already fits it.
        void (*spoil)(const std::filesystem::path& profile);
        std::string why;
    } cases[] = {
        {"a folder in its place",
         [](const std::filesystem::path& profile) {
             std::filesystem::remove(profile);
             std::filesystem::create_directory(profile);
         },
         "not a regular file"},
        {"over the size limit", overfill, "more than 1048576 bytes"},
        {"UTF-16",
         [](const std::filesystem::path& profile) {
             // The s suffix makes a std::string whose length counts the zero bytes; a plain char
             // array would end at the first one.
             testsupport::writeFile(profile, "\xFF\xFE[\0O\0t\0h\0e\0r\0]\0\r\0\n\0"s);
         },
         "it is in UTF-16, which this program does not read; it is left as it is"},
        {"a NUL byte",
         [](const std::filesystem::path& profile) {
             testsupport::writeFile(profile, testsupport::readFile(profile) + "[Other]\nKey=a\0b\n"s);
         },
         "it holds a NUL byte, so it is no text this program reads; it is left as it is"},
        {"bytes after a Ctrl-Z",
         [](const std::filesystem::path& profile) {
             // \x1A is Ctrl-Z; the entry after it must survive, since reading stops there.
             const std::string other = "\x1A[Other]\r\nImportant=keep me\r\n";
             testsupport::writeFile(profile, testsupport::readFile(profile) + other);
         },
         goesOn},
        {"a NUL after a Ctrl-Z",
         [](const std::filesystem::path& profile) {
             testsupport::writeFile(profile, testsupport::readFile(profile) + "\x1A\0"s);
         },
         goesOn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEnd front({.location = "/opt/kv"});
        front.start();
        // The profile is spoilt only after start, so start-up read a good one and only the write
        // meets the damage.
        c.spoil(front.profile());
        const std::filesystem::path profile = front.profile();
        const auto bytes = [&] {
            // A folder in the profile's place reads as "", so the same before-and-after comparison
            // works for that case.
            return std::filesystem::is_regular_file(profile) ? testsupport::readFile(profile) : "";
        };
        const std::string spoilt = bytes();
        front.turnTo(Page::settings);
        front.driver.answerFileDialog("/usr/games/kavrun.exe");
        ASSERT_TRUE(front.driver.click(front.control(kvid::locateButton)));
        EXPECT_EQ(front.messageTexts(),
                  std::vector<std::string>{"Can't write profile\n" + profile.string() + ": " + c.why});
        // The spoilt profile is left byte for byte.
        EXPECT_EQ(bytes(), spoilt);
        // The new directory holds for the session even though the profile kept the old one.
        EXPECT_EQ(textOf(front, kvid::emulatorDirText), "/usr/games");
        const std::string header = front.impl().rexxEditor().text().str();
        EXPECT_NE(header.find("'set kavrundir=/usr/games'"), std::string::npos);
    }
}

}  // namespace

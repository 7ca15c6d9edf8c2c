/*
 * Checks os2::TextReader and os2::TextFileWriter against real files in a TempDir. Reader tests
 * write bytes to a file, read them back by line or in size-limited parts, and compare each line's
 * text and whether a line feed ended it. They cover runTime and editor modes and which paths open
 * at all. Writer tests check line-end conversion, that the target appears only on commit(), and
 * that names up to the folder's limit work.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "os2/textstream.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Reads lines until readLine returns false, then checks that the reader stopped at the text's end
// and not on an error.
std::vector<os2::TextLine> readAll(const std::filesystem::path& path,
                                   os2::TextMode mode = os2::TextMode::runTime) {
    os2::TextReader reader(path, mode);
    std::vector<os2::TextLine> lines;
    os2::TextLine line;
    while (reader.readLine(line)) lines.push_back(line);
    EXPECT_FALSE(reader.failed());
    return lines;
}

// One file's bytes and the lines a reader must give for them, in order; an empty list means
// readLine gives nothing at all.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, bool>> lines;  // text, ended by a line feed
};

// All cases share one file in one TempDir. A count mismatch is an ASSERT, so it returns from
// expectReads and leaves the later cases in the list unchecked.
void expectReads(const std::vector<ReadCase>& cases, os2::TextMode mode) {
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writeFile truncates, so a short case keeps no tail of a longer one before it.
        writeFile(dir / "f", c.bytes);
        auto lines = readAll(dir / "f", mode);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].first);
            EXPECT_EQ(lines[i].ended, c.lines[i].second);
        }
    }
}

}  // namespace

// In runTime mode only LF ends a line, and a CR just before it is dropped while a lone CR stays in
// the text. The first Ctrl-Z ends the text even mid-line, which leaves that line unended, and a
// Ctrl-Z right after a line end adds no empty line. NUL bytes pass through.
TEST(TextReader, ReadsLinesAsTextMode) {
    // A line must come back whole, however long.
    const std::string longLine(250000, 'x');
    const std::vector<ReadCase> cases = {
        {"empty file", "", {}},
        {"CR LF ends", "a\r\nb\r\n", {{"a", true}, {"b", true}}},
        {"LF ends", "a\nb\n", {{"a", true}, {"b", true}}},
        {"last line unended", "a\nb", {{"a", true}, {"b", false}}},
        {"empty lines", "\r\n\n", {{"", true}, {"", true}}},
        {"lone CR stays", "a\rb\r\n", {{"a\rb", true}}},
        {"Ctrl-Z ends the text", "a\r\nb\x1A" "c\r\n", {{"a", true}, {"b", false}}},
        {"Ctrl-Z at line start", "a\n\x1A", {{"a", true}}},
        {"NUL byte kept", std::string("a\0b\n", 4), {{std::string("a\0b", 3), true}}},
        {"long line whole", longLine + "\r\n" + "z", {{longLine, true}, {"z", false}}},
    };
    expectReads(cases, os2::TextMode::runTime);
}

// Rows at a read's end ask the file itself whether a byte follows the Ctrl-Z.
TEST(TextReader, TellsWhetherTheFileGoesOnAfterTheCtrlZThatEndsTheText) {
    const std::string firstRead((1 << 18) - 1, 'x');  // with the Ctrl-Z, the most one read takes
    // goesOn is what bytesFollowText must say once all text is read: true only when some byte,
    // even a NUL, lies after the Ctrl-Z; with no Ctrl-Z it is false.
    const struct {
        const char* name;
        std::string bytes;
        bool goesOn;
    } cases[] = {
        {"no Ctrl-Z", "a\r\n", false},
        {"Ctrl-Z as the last byte", "a\r\n\x1A", false},
        {"a line after it", "a\r\n\x1A" "b\r\n", true},
        {"a NUL after it", std::string("a\x1A\0", 3), true},
        {"Ctrl-Z last of a read and of the file", firstRead + "\x1A", false},
        {"Ctrl-Z last of a read, a byte after", firstRead + "\x1A" "b", true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "f", c.bytes);
        os2::TextReader reader(dir / "f");
        os2::TextLine line;
        // Drains the reader, so bytesFollowText is asked only after the last line.
        while (reader.readLine(line)) {
        }
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(reader.bytesFollowText(), c.goesOn);
    }
}

// In editor mode CR, LF and CR LF each end one line, while LF CR ends two. Ctrl-Z is ordinary text
// except as the file's very last byte, which is dropped. Of two trailing ones only the last goes,
// and a file of one Ctrl-Z gives no lines.
TEST(TextReader, ReadsLinesAsAnEditorShowsThem) {
    // A reader that took the CR as one end and the LF starting the next read as another would give
    // an extra empty line here.
    const std::string firstRead((1 << 18) - 1, 'x');  // the CR ends the first read, its LF starts the next
    const std::vector<ReadCase> cases = {
        {"lone CR ends a line", "a\rb\r\n", {{"a", true}, {"b", true}}},
        {"CR LF is one end", "a\r\n\r\nb", {{"a", true}, {"", true}, {"b", false}}},
        {"LF CR is two", "a\n\rb", {{"a", true}, {"", true}, {"b", false}}},
        {"CR LF across two reads", firstRead + "\r\nz", {{firstRead, true}, {"z", false}}},
        {"Ctrl-Z inside stays", "a\x1A" "b\r\n\x1A\r\n", {{"a\x1A" "b", true}, {"\x1A", true}}},
        {"final Ctrl-Z dropped", "a\r\n\x1A", {{"a", true}}},
        {"final Ctrl-Z after an unended line", "a\x1A", {{"a", false}}},
        {"only the last of two", "a\x1A\x1A", {{"a\x1A", false}}},
        {"Ctrl-Z alone", "\x1A", {}},
    };
    expectReads(cases, os2::TextMode::editor);
}

// readPart gives a line in pieces of at most limit bytes, and each piece's ended flag says whether
// it closes its line. Joined back together, the pieces must equal what readAll gives for the same
// file. The 700 CRs exceed every limit, so one line's kept CRs are cut across many parts.
TEST(TextReader, ReadsPartsNoLongerThanAskedThatJoinIntoTheLines) {
    const std::vector<std::string> texts = {
        "a\r\nbc\r\ndef\r\n", "abcdefgh", "\r\r\r\n\r\n", "ab\rc\r\r\nd\r", "abc\x1A" "def\n", std::string(700, '\r') + "\n",
    };
    TempDir dir;
    for (const std::string& text : texts) {
        writeFile(dir / "f", text);
        const auto lines = readAll(dir / "f");
        // Each limit gets a fresh reader, so every pass starts at the file's first byte.
        for (std::size_t limit : {2u, 3u, 11u}) {
            SCOPED_TRACE(::testing::PrintToString(text) + " in parts of " + std::to_string(limit));
            os2::TextReader reader(dir / "f");
            // Starts with one open, empty line to take the first part; a part that ended its line
            // makes the next part open a new one.
            std::vector<os2::TextLine> joined(1);
            os2::TextLine part;
            while (reader.readPart(part, limit)) {
                EXPECT_LE(part.text.size(), limit);
                if (joined.back().ended) joined.emplace_back();
                joined.back().text += part.text;
                joined.back().ended = part.ended;
            }
            // Drops an entry with no text and no end: the starting one when no part came, or one
            // opened by a final empty, unended part.
            if (joined.back().text.empty() && !joined.back().ended) joined.pop_back();
            ASSERT_EQ(joined.size(), lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(joined[i].text, lines[i].text);
                EXPECT_EQ(joined[i].ended, lines[i].ended);
            }
        }
    }
}

// Only a regular file opens, named directly or through a symlink. A folder, a FIFO and a link to a
// device fail with kNotRegularFile, and opening the FIFO must not block waiting for a writer. A
// missing path or a link to itself gives the system's errno, and a reader that failed to open
// gives no line.
TEST(TextReader, OpensOnlyRegularFilesAndNeverWaits) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A character device, so following this link does not reach a regular file.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    // Points at itself, so following it fails with ELOOP.
    std::filesystem::create_symlink(dir / "loop", dir / "loop");
    writeFile(dir / "file", "x\n");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing", ENOENT}, {"folder", os2::kNotRegularFile}, {"fifo", os2::kNotRegularFile},
        {"zero", os2::kNotRegularFile}, {"loop", ELOOP}, {"link", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        os2::TextReader reader(dir / c.name);
        EXPECT_EQ(reader.isOpen(), c.error == 0);
        EXPECT_EQ(reader.error(), c.error);
        os2::TextLine line;
        EXPECT_EQ(reader.readLine(line), c.error == 0);
    }
    // errorText has its own text for kNotRegularFile and the system's message for an errno value.
    EXPECT_EQ(os2::errorText(os2::kNotRegularFile), "not a regular file");
    EXPECT_EQ(os2::errorText(ENOENT), "No such file or directory");
}

// Each LF written becomes CR LF, and writeLine with ended false adds no line end. The bytes go to
// a file beside the target, so nothing exists under the target name until commit(). Afterwards
// only the target is left.
TEST(TextFileWriter, WritesCrLfAndAppearsOnlyOnCommit) {
    TempDir dir;
    {
        os2::TextFileWriter out(dir / "t.conf");
        ASSERT_TRUE(out.isOpen());
        out.write("one\ntwo\n");
        out.writeLine({"three", false});
        EXPECT_FALSE(std::filesystem::exists(dir / "t.conf"));
        EXPECT_TRUE(out.commit());
    }
    EXPECT_EQ(readFile(dir / "t.conf"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no leftovers";

    struct stat info {};
    ASSERT_EQ(::stat((dir / "t.conf").c_str(), &info), 0);
    // Masks the group and other permission bits; all must be zero.
    EXPECT_EQ(info.st_mode & 077, 0u) << "private to its owner";
}

// Destroying a writer without commit() leaves the old file as it was and removes the file written
// beside it.
TEST(TextFileWriter, UncommittedWriterLeavesNothing) {
    TempDir dir;
    writeFile(dir / "t.conf", "old");
    {
        os2::TextFileWriter out(dir / "t.conf");
        out.write("new\n");
    }
    EXPECT_EQ(readFile(dir / "t.conf"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// With a symlink at the target name, commit() puts a plain file in its place. The file the link
// pointed to keeps its bytes.
TEST(TextFileWriter, ReplacesAPlantedLinkWithoutWritingThroughIt) {
    TempDir dir;
    writeFile(dir / "victim", "precious");
    std::filesystem::create_symlink(dir / "victim", dir / "kv.conf");
    os2::TextFileWriter out(dir / "kv.conf");
    out.write("settings\n");
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "kv.conf"));
    EXPECT_EQ(readFile(dir / "kv.conf"), "settings\r\n");
}

// With the target's folder missing, the writer never opens and error() holds ENOENT. write may
// still be called, but commit() returns false.
TEST(TextFileWriter, UnwritableDirectoryFailsToOpen) {
    TempDir dir;
    os2::TextFileWriter out(dir / "no" / "such" / "f");
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.error(), ENOENT);
    out.write("x\n");
    EXPECT_FALSE(out.commit());
}

// The private file beside the target must fit the folder's name limit too.
TEST(TextFileWriter, WritesUnderNamesUpToTheLongestTheFolderTakes) {
    TempDir dir;
    const long longest = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 8);
    const struct {
        const char* name;
        std::string fileName;
    } cases[] = {
        {"short", "t.conf"},
        {"the longest", std::string(static_cast<std::size_t>(longest), 'n')},
        {"one byte less", std::string(static_cast<std::size_t>(longest) - 1, 'm')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An old file sits at each name first, so each commit replaces an existing file.
        writeFile(dir / c.fileName, "old");
        os2::TextFileWriter out(dir / c.fileName);
        ASSERT_TRUE(out.isOpen()) << out.error();
        out.write("new\n");
        EXPECT_TRUE(out.commit());
        EXPECT_EQ(readFile(dir / c.fileName), "new\r\n");
    }
    // Three targets remain and no private file beside any of them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no leftovers";
}

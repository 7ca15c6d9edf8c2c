#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

#include "os2/textstream.h"
#include "tempdir.h"

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

std::vector<os2::TextLine> readAll(const std::filesystem::path& path) {
    os2::TextReader reader(path);
    std::vector<os2::TextLine> lines;
    os2::TextLine line;
    while (reader.readLine(line)) lines.push_back(line);
    EXPECT_FALSE(reader.failed());
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, bool>> lines;  // text, ended by a line feed
};

}  // namespace

TEST(TextReader, ReadsLinesAsTextMode) {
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
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "f", c.bytes);
        auto lines = readAll(dir / "f");
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].first);
            EXPECT_EQ(lines[i].ended, c.lines[i].second);
        }
    }
}

TEST(TextReader, MissingFileIsNotOpen) {
    TempDir dir;
    os2::TextReader reader(dir / "none");
    EXPECT_FALSE(reader.isOpen());
    os2::TextLine line;
    EXPECT_FALSE(reader.readLine(line));
}

TEST(TextReader, ALineOverTheLimitEndsTheReading) {
    TempDir dir;
    writeFile(dir / "f", "short\n" + std::string(300000, 'x') + "\nafter\n");
    os2::TextReader reader(dir / "f");
    reader.limitLineLength(100000);
    os2::TextLine line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.text, "short");
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_TRUE(reader.tooLong());
    EXPECT_FALSE(reader.readLine(line)) << "nothing after the long line";
}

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
    EXPECT_EQ(info.st_mode & 077, 0u) << "private to its owner";
}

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

TEST(TextFileWriter, UnwritableDirectoryFailsToOpen) {
    TempDir dir;
    os2::TextFileWriter out(dir / "no" / "such" / "f");
    EXPECT_FALSE(out.isOpen());
    out.write("x\n");
    EXPECT_FALSE(out.commit());
}

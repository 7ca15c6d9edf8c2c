/*
 * Tests the multi-line editor's line model, where lines are split by CR LF. The tests cover line
 * counting, inserting and removing by line number, and placing the cursor by line. They also check
 * that importing from and exporting to files in a temporary directory clean up and convert line
 * breaks.
 */
#include "ocl/iexception.h"
#include "ocl/multilineedit.h"
#include "ocl/testdriver.h"

#include "tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct EditorTest : testing::Test {
    TestDriver driver;
    IMultiLineEdit editor{139, nullptr, nullptr};
    testsupport::TempDir dir;
};

// The starting text, the line number to act on, and the text expected afterwards.
struct LineCase {
    const char* text;
    unsigned long line;
    const char* expected;
};

TEST_F(EditorTest, NumberOfLinesIgnoresAnEmptyLastLine) {
    // A trailing break does not start a counted line: "a\r\n" has 1 line and "\r\n\r\n" has 2. A
    // leading break does count, so "\r\na" has 2.
    const std::pair<const char*, unsigned long> cases[] = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb", 2}, {"\r\n", 1}, {"\r\n\r\n", 2}, {"\r\na", 2}};
    for (const auto& [text, lines] : cases) {
        editor.setText(text);
        EXPECT_EQ(editor.numberOfLines(), lines) << testing::PrintToString(text);
    }
}

TEST_F(EditorTest, AddLineInsertsBelowNAndAppendsFromN) {
    const LineCase cases[] = {
        {"", 0, "x"},
        {"a\r\nb", 0, "x\r\na\r\nb"},
        {"a\r\nb", 1, "a\r\nx\r\nb"},
        {"a\r\nb", 2, "a\r\nb\r\nx"},
        {"a\r\nb\r\n", 1, "a\r\nx\r\nb\r\n"},
        {"a\r\nb\r\n", 2, "a\r\nb\r\n\r\nx"},  // an empty line stays between
        {"a", 7, "a\r\nx"},
        {"\r\nb", 1, "\r\nx\r\nb"},
    };
    for (const LineCase& c : cases) {
        editor.setText(c.text);
        editor.addLine("x", c.line);
        EXPECT_EQ(editor.text().str(), c.expected) << testing::PrintToString(c.text) << " at " << c.line;
    }
    editor.setText("a\r\n");
    editor.addLineAsLast("x");
    EXPECT_EQ(editor.text().str(), "a\r\n\r\nx");
}

TEST_F(EditorTest, RemoveLineTakesItsBreakAndIgnoresMissingLines) {
    // Removing a line also takes its following break. Removing the last line keeps the break
    // before it, and a line number that does not exist leaves the text as it was.
    const LineCase cases[] = {
        {"a\r\nb\r\nc", 1, "a\r\nc"},  {"a\r\nb", 1, "a\r\n"},  {"a\r\nb\r\n", 2, "a\r\nb\r\n"},
        {"a\r\nb", 5, "a\r\nb"},        {"", 0, ""},              {"\r\nb", 0, "b"},
    };
    for (const LineCase& c : cases) {
        editor.setText(c.text);
        editor.removeLine(c.line);
        EXPECT_EQ(editor.text().str(), c.expected) << testing::PrintToString(c.text) << " line " << c.line;
    }
    editor.removeAll();
    EXPECT_EQ(editor.text().str(), "");
}

TEST_F(EditorTest, CursorToLineAndTypingAtTheCursor) {
    editor.setText("ab\r\ncd");
    editor.setCursorLinePosition(1);
    EXPECT_EQ(editor.cursorPosition(), 4u);
    // A typed line feed is stored as CR LF.
    driver.typeInto(editor, "x\n");
    EXPECT_EQ(editor.text().str(), "ab\r\nx\r\ncd");
    // A line past the end puts the cursor at the end of the text.
    editor.setCursorLinePosition(9);
    EXPECT_EQ(editor.cursorPosition(), editor.text().length());
}

TEST_F(EditorTest, ImportKeepsTextCharactersAndMakesEveryLineFeedCrLf) {
    // Control bytes other than tab, CR and LF are dropped, and high bytes are kept. A lone LF
    // becomes CR LF while a lone CR stays. Once the `\x02` is dropped, "a\r\x02\nb" leaves CR LF
    // as one pair.
    const std::pair<std::string, std::string> cases[] = {
        {"a\rb", "a\rb"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"\nx", "\r\nx"},  // a leading line feed counts as a line too
        {"a\x01\tb\x1a\x7f", "a\tb"},
        {"a\r\x02\nb", "a\r\nb"},
        {"\xe4\xfc", "\xe4\xfc"},
    };
    for (const auto& [bytes, expected] : cases) {
        writeFile(dir / "t.def", bytes);
        editor.removeAll();
        editor.importFromFile((dir / "t.def").c_str());
        EXPECT_EQ(editor.text().str(), expected) << testing::PrintToString(bytes);
    }
}

TEST_F(EditorTest, ImportInsertsAtTheCursorThenCursorToStart) {
    writeFile(dir / "t.def", "x\n");
    editor.setText("a\r\nb");
    editor.setCursorLinePosition(1);
    editor.importFromFile((dir / "t.def").c_str());
    EXPECT_EQ(editor.text().str(), "a\r\nx\r\nb");
    // The import goes in at the cursor, which then moves to the start.
    EXPECT_EQ(editor.cursorPosition(), 0u);
}

TEST_F(EditorTest, ImportOfAFileThatCannotBeReadRaisesAndChangesNothing) {
    std::filesystem::create_directory(dir / "folder.def");
    // The file is opened for import, never for waiting, so the test does not block on the fifo.
    ASSERT_EQ(::mkfifo((dir / "fifo.def").c_str(), 0600), 0);  // never waited on
    editor.setText("kept");
    // A missing file, a directory and a fifo all raise, and the existing text stays as it was.
    for (const char* name : {"missing.def", "folder.def", "fifo.def"}) {
        EXPECT_THROW(editor.importFromFile((dir / name).c_str()), IException) << name;
        EXPECT_EQ(editor.text().str(), "kept") << name;
    }
}

TEST_F(EditorTest, ExportWritesTextAndEndMarkButNothingForAnEmptyText) {
    const auto file = dir / "out.def";
    // An empty text writes no file and returns 0, and it leaves an existing file untouched.
    EXPECT_EQ(editor.exportToFile(file.c_str()), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
    writeFile(file, "old");
    EXPECT_EQ(editor.exportToFile(file.c_str()), 0u);
    EXPECT_EQ(readFile(file), "old");

    editor.setText("a\r\nb");
    // The return value counts the bytes written: 4 of text plus the trailing `\x1a` byte makes 5.
    EXPECT_EQ(editor.exportToFile(file.c_str()), 5u);
    EXPECT_EQ(readFile(file), "a\r\nb\x1a");
    // An unwritable path returns 0 rather than raising.
    EXPECT_EQ(editor.exportToFile((dir / "no" / "such.def").c_str()), 0u);
}

}  // namespace

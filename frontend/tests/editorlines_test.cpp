/*
 * Checks that lineNumberAt counts the \r characters before an offset, so npos counts them all (2
 * for this text), and that EditorLines carries out the add, remove and whole-text calls on a bare
 * editor, joining the lines with \r\n.
 */
#include "bareeditor.h"
#include "logic/editortext.h"

#include <gtest/gtest.h>

TEST(LineNumberAt, CountsTheCarriageReturnsBefore) {
    const std::string text = "\r\n[sdl]\r\nfullscreen=true";
    EXPECT_EQ(lineNumberAt(text, 0), 0u);
    EXPECT_EQ(lineNumberAt(text, 2), 1u);
    EXPECT_EQ(lineNumberAt(text, text.find("full")), 2u);
    EXPECT_EQ(lineNumberAt(text, std::string::npos), 2u);
}

TEST(EditorLines, PassesTheLineOperationsToTheEditor) {
    BareEditor editor("a\r\nc");
    editor.lines().addLine("b", 1);
    editor.lines().addLineAsLast("d");
    editor.lines().removeLine(0);
    EXPECT_EQ(editor.lines().wholeText(), "b\r\nc\r\nd");
    editor.lines().removeAll();
    EXPECT_EQ(editor.text(), "");
}

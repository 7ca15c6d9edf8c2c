/*
 * Adapts an IMultiLineEdit to EditorText by passing each call straight to the editor. Strings
 * become IString on the way in, and the whole text comes back through str().
 */
#include "editorlines.h"

#include "ocl/multilineedit.h"

std::string EditorLines::wholeText() const { return editor_.text().str(); }

void EditorLines::addLine(const std::string& line, std::size_t lineNumber) {
    editor_.addLine(IString(line), lineNumber);
}

void EditorLines::addLineAsLast(const std::string& line) { editor_.addLineAsLast(IString(line)); }

void EditorLines::removeLine(std::size_t lineNumber) { editor_.removeLine(lineNumber); }

void EditorLines::removeAll() { editor_.removeAll(); }

void EditorLines::replaceAll(std::string text) { editor_.setText(IString(std::move(text))); }

// A multi-line editor with no window around it, for the text logic's tables of cases.
#pragma once

#include "editorlines.h"
#include "ocl/multilineedit.h"

#include <string>

class BareEditor {
public:
    explicit BareEditor(const std::string& text = "") : editor_(1, nullptr, nullptr), lines_(editor_) {
        editor_.setText(IString(text));
    }
    EditorText& lines() { return lines_; }
    std::string text() const { return editor_.text().str(); }

private:
    IMultiLineEdit editor_;
    EditorLines lines_;
};

// A multi-line editor seen as the text logic's EditorText; converts to IString at the edge.
#pragma once

#include "logic/editortext.h"

class IMultiLineEdit;

class EditorLines : public EditorText {
public:
    explicit EditorLines(IMultiLineEdit& editor) : editor_(editor) {}

    std::string wholeText() const override;
    void addLine(const std::string& line, std::size_t lineNumber) override;
    void addLineAsLast(const std::string& line) override;
    void removeLine(std::size_t lineNumber) override;
    void removeAll() override;
    void replaceAll(std::string text) override;

private:
    IMultiLineEdit& editor_;
};

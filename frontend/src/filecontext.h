// The frame's message box and three editors as the file logic sees them.
#pragma once

#include "editorlines.h"
#include "logic/filework.h"

class kvguiImpl;

class MessageBoxDialogue : public Dialogue {
public:
    explicit MessageBoxDialogue(kvguiImpl& impl) : impl_(impl) {}
    void inform(const std::string& text) override;
    bool confirm(const std::string& question) override;

private:
    kvguiImpl& impl_;
};

// Builds the text pages when they are not there yet.
class FrameEditors {
public:
    explicit FrameEditors(kvguiImpl& impl);
    EditorTexts texts() { return {header_, settings_, autoexec_, afterEndLine_}; }

private:
    EditorLines header_, settings_, autoexec_;
    std::string& afterEndLine_;
};

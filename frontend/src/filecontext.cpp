/*
 * Routes the file logic's messages and questions to the frame's message box, where only Yes
 * confirms. FrameEditors builds any missing text page through the editor accessors.
 */
#include "filecontext.h"

#include "kvguiImpl.h"

void MessageBoxDialogue::inform(const std::string& text) { impl_.showInformation(text); }

bool MessageBoxDialogue::confirm(const std::string& question) {
    return impl_.askQuestion(question) == IMessageBox::yes;
}

FrameEditors::FrameEditors(kvguiImpl& impl)
    : header_(impl.rexxEditor()), settings_(impl.configEditor()), autoexec_(impl.autoexecEditor()),
      afterEndLine_(impl.linesAfterEndLine()) {}

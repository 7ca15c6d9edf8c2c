// Loading and saving command files and settings files, and the icon file that goes with them.
#include "filecontext.h"
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/filenames.h"
#include "logic/icons.h"
#include "ocl/buttons.h"
#include "ocl/imagecontrols.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "os2/icons.h"

namespace {

constexpr const char* kNotAnIcon = "Not an icon file";

std::string textOf(IMultiLineEdit& editor) { return editor.text().str(); }

IPointerHandle loadIcon(const std::string& path) { return IPointerHandle(WinLoadFileIcon(path, false)); }

}  // namespace

std::optional<std::string> kvgui::saveCommandFile(const std::string& path) {
    MessageBoxDialogue dialogue(*impl_);
    FrameEditors editors(*impl_);
    const auto written = ::saveCommandFile(path, editors.texts(), dialogue, iconFile_);
    if (!written) return std::nullopt;
    impl_->createObjectButton().enable();
    impl_->currentFileEntry().setText(IString(*written));
    return written;
}

// The icon beside the file becomes the icon file after the texts are in; nothing is copied, so
// the icon of the file current before stays as it was.
bool kvgui::loadCommandFile(const std::string& path) {
    MessageBoxDialogue dialogue(*impl_);
    FrameEditors editors(*impl_);
    if (!::loadCommandFile(path, editors.texts(), dialogue)) return false;
    iconFile_ = iconBeside(path);
    if (IPointerHandle icon = loadIcon(iconFile_); icon.isValid()) impl_->programIcon().setIcon(icon);
    {
        kvguiImpl::ParseGuard parsing(*impl_);
        parseMountSection(textOf(impl_->autoexecEditor()));
        parseProgramSection(textOf(impl_->autoexecEditor()));
        parseRexxHeader(textOf(impl_->rexxEditor()));
        readConfText(textOf(impl_->configEditor()));
    }
    impl_->createObjectButton().enable();
    impl_->currentFileEntry().setText(IString(path));
    for (IMultiLineEdit* editor : {&impl_->autoexecEditor(), &impl_->configEditor(), &impl_->rexxEditor()})
        editor->setCursorLinePosition(0);
    return true;
}

std::optional<std::string> kvgui::saveConfFile(const std::string& path) {
    MessageBoxDialogue dialogue(*impl_);
    FrameEditors editors(*impl_);
    return saveSettingsFile(path, editors.texts(), dialogue);
}

// Each section step reads the autoexec text as the step before left it, in its own letter case.
bool kvgui::loadConfFile(const std::string& path) {
    MessageBoxDialogue dialogue(*impl_);
    FrameEditors editors(*impl_);
    const auto sections = loadSettingsFile(path, editors.texts(), dialogue);
    if (!sections) return false;
    {
        kvguiImpl::ParseGuard parsing(*impl_);
        if (sections->mount) parseMountSection(textOf(impl_->autoexecEditor()));
        else buildMountSection();
        if (sections->program) parseProgramSection(textOf(impl_->autoexecEditor()));
        else buildProgramSection();
        readConfText(textOf(impl_->configEditor()));
    }
    impl_->configEditor().setCursorLinePosition(0);
    impl_->autoexecEditor().setCursorLinePosition(0);
    return true;
}

// A file without an icon changes nothing; the user is told.
IPointerHandle kvgui::setIconFile(const std::string& path) {
    const IPointerHandle icon = loadIcon(path);
    if (!icon.isValid()) {
        showMessage(kNotAnIcon);
        return icon;
    }
    iconFile_ = path;
    const std::string currentFile = impl_->currentFileEntry().text().str();
    MessageBoxDialogue dialogue(*impl_);
    if (namesCurrentFile(currentFile)) placeIconBeside(iconFile_, currentFile, dialogue);
    return icon;
}

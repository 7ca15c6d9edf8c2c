// The autoexec text's mount and program sections and the REXX header's lines: the frame's
// members hand the text work to the logic and set the controls with what comes back.
#include "editorlines.h"
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/mountsection.h"
#include "logic/programsection.h"
#include "logic/rexxheader.h"
#include "logic/sectionoverlap.h"
#include "mountlistbox.h"
#include "ocl/dialogs.h"
#include "ocl/multilineedit.h"
#include "ocl/textcontrols.h"
#include "programcontrols.h"

void kvgui::parseMountSection(std::string autoexecText) {
    MountListBox mounts(impl_->mountList());
    if (!::parseMountSection(autoexecText, mounts)) showMessage(kMountSectionMissing);
}

// The guard keeps the Eatmem size's text change, which the parse makes, from rewriting the
// section that is being read.
void kvgui::parseProgramSection(std::string autoexecText) {
    kvguiImpl::ParseGuard parsing(*impl_);
    ProgramPageControls controls(*impl_);
    if (!::parseProgramSection(autoexecText, controls)) showMessage(kProgramSectionMissing);
}

// The program path is the program entry's, whatever the caller passes.
void kvgui::writeProgramSection(const std::string&) {
    if (impl_->isParsing()) return;
    EditorLines autoexec(impl_->autoexecEditor());
    MountListBox mounts(impl_->mountList());
    if (!::writeProgramSection(autoexec, ProgramPageControls(*impl_), mounts)) showMessage(kSectionsOverlap);
}

void kvgui::writeExitLine() {
    EditorLines autoexec(impl_->autoexecEditor());
    if (!::writeExitLine(autoexec, ProgramPageControls(*impl_))) showMessage(kSectionsOverlap);
}

void kvgui::writeLoadfix() {
    EditorLines autoexec(impl_->autoexecEditor());
    if (!::writeLoadfix(autoexec, ProgramPageControls(*impl_))) showMessage(kSectionsOverlap);
}

// A refused rebuild leaves the text, and the list, which Add or Delete changed, shows its section
// again.
void kvgui::rebuildMountSection(unsigned long) {
    EditorLines autoexec(impl_->autoexecEditor());
    MountListBox mounts(impl_->mountList());
    if (::rebuildMountSection(autoexec, mounts)) return;
    showMessage(kSectionsOverlap);
    ::parseMountSection(autoexec.wholeText(), mounts);
}

std::optional<std::string> kvgui::makeMountCommand(const std::string& drive, const std::string& path,
                                                   const std::string& media) {
    const std::optional<std::string> line = ::makeMountCommand(drive, path, media, mountPaths_);
    impl_->mountDialog().setFileName(IString(mountDialogPattern(media)));
    if (!line) showMessage(kMountPathRefused);
    return line;
}

std::string kvgui::driveRoot(const std::string& drive) { return mountPaths_.driveRoot(drive); }

std::string kvgui::recallMountPath(const std::string& media) {
    impl_->mountDialog().setFileName(IString(mountDialogPattern(media)));
    return mountPaths_.recallMountPath(media);
}

std::string kvgui::mountPathFor(const std::string& path, const std::string& media) {
    impl_->mountDialog().setFileName(IString(mountDialogPattern(media)));
    return mountPaths_.mountPathFor(path, media);
}

void kvgui::parseRexxHeader(const std::string& headerText) {
    const RexxHeaderValues values = ::parseRexxHeader(headerText);
    if (values.objectName) impl_->nameEntry().setText(IString(*values.objectName));
    if (!values.tempDirectory) return;
    impl_->tempDirEntry().setText(IString(*values.tempDirectory));
    impl_->tempDirText().setText(IString(*values.tempDirectory));
}

// A refused directory leaves the shown one, and the entry shows it again.
void kvgui::setTempDirectory(const std::string& directory) {
    EditorLines header(impl_->rexxEditor());
    if (setTempDirectoryLine(header, directory)) {
        impl_->tempDirText().setText(IString(directory));
    } else {
        showMessage(directoryRefusal(directory).value_or(kQuoteRefused));
        impl_->tempDirEntry().setText(impl_->tempDirText().text());
    }
    impl_->tempDirEntry().hide();
}

void kvgui::writeEmulatorDirectoryLine(const std::string& directory) {
    EditorLines header(impl_->rexxEditor());
    setEmulatorDirectoryLine(header, directory);
}

// Refused text is told on every leave and stays for the user to correct, the header keeping the
// name last accepted; a name is written only when it differs from that one.
void kvguiImpl::setNameLine(const INotificationEvent& event) {
    const std::string name = nameEntry().text().str();
    const std::optional<std::string> refusal = nameRefusal(name);
    if (!lostFocus(event)) {
        if (!refusal) nameAtFocus_ = name;
        return;
    }
    if (refusal) {
        frame_->showMessage(*refusal);
        return;
    }
    if (name == nameAtFocus_) return;
    EditorLines header(rexxEditor());
    ::setNameLine(header, name);
}

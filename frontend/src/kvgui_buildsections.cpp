// Sections for a loaded settings file's autoexec text that brought none of its own.
#include "editorlines.h"
#include "kvgui.h"
#include "kvguiImpl.h"
#include "logic/mountsection.h"
#include "logic/programsection.h"
#include "mountlistbox.h"
#include "programcontrols.h"

void kvgui::buildMountSection() {
    EditorLines autoexec(impl_->autoexecEditor());
    MountListBox mounts(impl_->mountList());
    ::buildMountSection(autoexec, mounts);
}

// The guard keeps the controls the build sets from rewriting the section it is making.
void kvgui::buildProgramSection() {
    kvguiImpl::ParseGuard parsing(*impl_);
    EditorLines autoexec(impl_->autoexecEditor());
    MountListBox mounts(impl_->mountList());
    ProgramPageControls controls(*impl_);
    if (!::buildProgramSection(autoexec, controls, mounts)) showMessage(kProgramSectionMissing);
}

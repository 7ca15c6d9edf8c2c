/*
 * Connects the program-section logic to the widgets: each getter reads one control and each setter
 * writes one, converting between std::string and IString. The controls are reached through
 * kvguiImpl's accessors; the System page's accessors build that page on first use, so these calls
 * do not depend on the user having opened it.
 */
#include "programcontrols.h"

#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

std::string ProgramPageControls::programPath() const { return impl_.programEntry().text().str(); }
void ProgramPageControls::setProgramPath(const std::string& path) {
    impl_.programEntry().setText(IString(path));
}
bool ProgramPageControls::eatmem() const { return impl_.eatmemCheck().isSelected(); }
void ProgramPageControls::setEatmem(bool on) { impl_.eatmemCheck().select(on); }
std::string ProgramPageControls::eatmemSize() const { return impl_.eatmemSizeSpin().text().str(); }
void ProgramPageControls::setEatmemSize(const std::string& size) {
    impl_.eatmemSizeSpin().setText(IString(size));
}
bool ProgramPageControls::closeOnExit() const { return impl_.closeOnExitCheck().isSelected(); }
void ProgramPageControls::setCloseOnExit(bool on) { impl_.closeOnExitCheck().select(on); }

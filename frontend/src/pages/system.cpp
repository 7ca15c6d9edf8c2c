// The "System" page: screen, CPU, full-screen, memory, mouse and DOS settings, and the four
// links that enable a dependent control only while its check box is selected.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "settingspage.h"
#include "windowids.h"

namespace {

using K = PageWindowKind;
constexpr IWindow::Style kGroup = IWindow::group;
constexpr IWindow::Style kPlain{};
constexpr IWindow::Style kSpinOnly = IWindow::group | IBaseSpinButton::readOnly;

const SettingsPageWindow kSystemWindows[] = {
    {43, K::groupBox, {13, 170, 235, 122}, kPlain, "Fullscreen"},
    {44, K::setting, {132, 251, 109, 24}, kSpinOnly},
    {45, K::setting, {22, 203, 168, 22}, kGroup},
    {46, K::setting, {22, 228, 165, 22}, kGroup},
    {47, K::setting, {22, 253, 109, 22}, kGroup},
    {48, K::groupBox, {261, 301, 200, 101}, kPlain, "Mouse"},
    {49, K::setting, {270, 338, 160, 22}, kGroup},
    {50, K::setting, {363, 367, 67, 25}, kGroup},
    {51, K::label, {270, 369, 84, 20}, kGroup, "Sensitivity"},
    {52, K::groupBox, {261, 170, 200, 122}, kPlain, "Memory"},
    {53, K::setting, {338, 203, 53, 22}, kPlain},
    {54, K::label, {274, 203, 33, 20}, kGroup, "Size"},
    {55, K::label, {406, 203, 22, 20}, kGroup, "Mb"},
    {56, K::setting, {275, 242, 64, 22}, kGroup},
    {57, K::setting, {368, 242, 62, 22}, kGroup},
    {58, K::groupBox, {260, 9, 200, 152}, kPlain, "CPU"},
    {59, K::setting, {338, 43, 96, 26}, kGroup},
    {60, K::label, {274, 43, 38, 20}, kGroup, "Core"},
    {61, K::setting, {338, 68, 96, 26}, kGroup},
    {62, K::label, {274, 68, 53, 20}, kGroup, "Cycles"},
    {63, K::label, {274, 127, 20, 20}, kGroup, "Up"},
    {64, K::setting, {302, 126, 42, 20}, kGroup},
    {65, K::label, {353, 127, 46, 20}, kGroup, "Down"},
    {66, K::setting, {406, 126, 42, 20}, kGroup},
    {67, K::groupBox, {12, 9, 236, 152}, kPlain, "Screen"},
    {68, K::label, {21, 43, 56, 20}, kGroup, "Screen"},
    {69, K::setting, {103, 43, 109, 24}, kGroup},
    {70, K::label, {21, 68, 55, 20}, kGroup, "Output"},
    {71, K::setting, {103, 68, 109, 24}, kGroup},
    {72, K::label, {21, 94, 58, 20}, kGroup, "Scaling"},
    {73, K::setting, {103, 94, 109, 24}, kGroup},
    {74, K::setting, {21, 125, 173, 22}, kGroup},
    {75, K::label, {274, 105, 53, 20}, kGroup, "Cycles"},  // heading above "Up"
    {76, K::label, {353, 105, 53, 20}, kGroup, "Cycles"},  // heading above "Down"
    {77, K::groupBox, {13, 301, 235, 101}, kPlain, "DOS"},
    {78, K::closeOnExit, {22, 338, 204, 22}, kGroup, "Close Kavrun on exit"},
    {79, K::eatmem, {22, 369, 95, 22}, kGroup, "Eatmem"},
    {80, K::eatmemSize, {124, 369, 53, 24}, kPlain},
    {81, K::label, {191, 369, 21, 20}, kGroup, "Kb"},
};

// The order in which the page's settings controls are connected to their writer.
const unsigned long kSystemWriters[] = {45, 46, 47, 44, 49, 50, 53, 57, 56, 59, 61, 64, 66, 69, 71, 73, 74};

constexpr unsigned long kFullScreen = 45, kDoubleBuffering = 46, kFixedSize = 47, kResolution = 44;

}  // namespace

void kvguiImpl::makeSystemPage() {
    if (systemCanvas_) return;
    CreationBracket bracket(*this, member(&kvguiImpl::initSystemPageLinks));
    systemCanvas_ = &makePageCanvas(Page::system, kvid::systemCanvas);
    makeSettingsPageWindows(*systemCanvas_, kSystemWindows);
    systemCanvas_->setMinimumSize(kSettingsPageMinimum);

    links_ = {{{&checkBoxAt(kFullScreen), &windowAt(kDoubleBuffering)},
               {&checkBoxAt(kFullScreen), &windowAt(kFixedSize)},
               {&checkBoxAt(kFixedSize), &windowAt(kResolution)},
               {eatmem_, eatmemSize_}}};
    const auto linkBoth = [&](EnableLink& link, Action forward, Action reverse) {
        link.forward = &connect(*link.source, ISettingButton::selectId, forward);
        connect(*link.dependent, IWindow::enableId, reverse);
    };
    linkBoth(links_[0], &kvguiImpl::enableDoubleBuffering, &kvguiImpl::selectFullScreenFromDoubleBuffering);
    linkBoth(links_[1], &kvguiImpl::enableFixedSize, &kvguiImpl::selectFullScreenFromFixedSize);
    linkBoth(links_[2], &kvguiImpl::enableResolution, &kvguiImpl::selectFixedSizeFromResolution);
    connectSettingWriters(kSystemWriters);
    connect(*closeOnExit_, IWindow::focusId, &kvguiImpl::closeOnExitLostFocus);
    linkBoth(links_[3], &kvguiImpl::enableEatmemSize, &kvguiImpl::selectEatmemFromEatmemSize);
    connect(*eatmem_, IWindow::focusId, &kvguiImpl::eatmemLostFocus);
    connect(*eatmemSize_, IBaseSpinButton::textId, &kvguiImpl::eatmemSizeChanged);
}

// With every check box as created (none selected) this disables the four dependent controls.
void kvguiImpl::initSystemPageLinks() {
    makeSystemPage();
    for (EnableLink& link : links_) link.forward->initialRun(*link.source);
}

ICheckBox& kvguiImpl::closeOnExitCheck() { return need(closeOnExit_, &kvguiImpl::makeSystemPage); }
ICheckBox& kvguiImpl::eatmemCheck() { return need(eatmem_, &kvguiImpl::makeSystemPage); }
ITextSpinButton& kvguiImpl::eatmemSizeSpin() { return need(eatmemSize_, &kvguiImpl::makeSystemPage); }

void kvguiImpl::enableDoubleBuffering(const INotificationEvent&) { followSource(0); }
void kvguiImpl::selectFullScreenFromDoubleBuffering(const INotificationEvent&) { followDependent(0); }
void kvguiImpl::enableFixedSize(const INotificationEvent&) { followSource(1); }
void kvguiImpl::selectFullScreenFromFixedSize(const INotificationEvent&) { followDependent(1); }
void kvguiImpl::enableResolution(const INotificationEvent&) { followSource(2); }
void kvguiImpl::selectFixedSizeFromResolution(const INotificationEvent&) { followDependent(2); }
void kvguiImpl::enableEatmemSize(const INotificationEvent&) { followSource(3); }
void kvguiImpl::selectEatmemFromEatmemSize(const INotificationEvent&) { followDependent(3); }

// The link's busy flag keeps the forward change of the enabled state from coming back.
void kvguiImpl::followSource(std::size_t link) {
    makeSystemPage();
    EnableLink& l = links_.at(link);
    guardedCopy(l.busy, [&] { l.dependent->enable(l.source->isSelected()); });
}

void kvguiImpl::followDependent(std::size_t link) {
    makeSystemPage();
    EnableLink& l = links_.at(link);
    guardedCopy(l.busy, [&] { l.source->select(l.dependent->isEnabled()); });
}

// The program section is rebuilt from the program entry and the DOS group's controls.
void kvguiImpl::closeOnExitLostFocus(const INotificationEvent& event) {
    if (lostFocus(event)) rewriteProgramSection();
}

void kvguiImpl::eatmemLostFocus(const INotificationEvent& event) {
    if (lostFocus(event)) rewriteProgramSection();
}

void kvguiImpl::eatmemSizeChanged(const INotificationEvent&) { rewriteProgramSection(); }

void kvguiImpl::rewriteProgramSection() {
    if (isParsing()) return;
    frame_->writeProgramSection(programEntry().text().str());
}

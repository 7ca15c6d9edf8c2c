// The "System" page: screen, CPU, full-screen, memory, mouse and DOS settings, and the four
// links that enable a dependent control only while its check box is selected.
#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"
#include "pagelayout.h"
#include "settingspage.h"
#include "windowids.h"

namespace {

using enum PageWindowKind;
// kPlain adds no style and is used for the group boxes, the memory size field at 53 and the eatmem
// size at 80. kGroup adds the group style. kSpinOnly adds the group style and also makes the spin
// button at 44 read-only.
constexpr IWindow::Style kGroup = IWindow::group;
constexpr IWindow::Style kPlain{};
constexpr IWindow::Style kSpinOnly = IWindow::group | IBaseSpinButton::readOnly;

// Each row gives a window's id as an offset from the frame's id, its kind, its rectangle, its
// style and, where needed, its text. The offsets run from 43 to 81, just above the canvas's 42 and
// below the Sound canvas's 82, so a new row has to stay in that range.
const SettingsPageWindow kSystemWindows[] = {
    {43, groupBox, {13, 170, 235, 122}, kPlain, "Fullscreen"},
    {44, setting, {132, 251, 109, 24}, kSpinOnly},
    {45, setting, {22, 203, 168, 22}, kGroup},
    {46, setting, {22, 228, 165, 22}, kGroup},
    {47, setting, {22, 253, 109, 22}, kGroup},
    {48, groupBox, {261, 301, 200, 101}, kPlain, "Mouse"},
    {49, setting, {270, 338, 160, 22}, kGroup},
    {50, setting, {363, 367, 67, 25}, kGroup},
    {51, label, {270, 369, 84, 20}, kGroup, "Sensitivity"},
    {52, groupBox, {261, 170, 200, 122}, kPlain, "Memory"},
    {53, setting, {338, 203, 53, 22}, kPlain},
    {54, label, {274, 203, 33, 20}, kGroup, "Size"},
    {55, label, {406, 203, 22, 20}, kGroup, "Mb"},
    {56, setting, {275, 242, 64, 22}, kGroup},
    {57, setting, {368, 242, 62, 22}, kGroup},
    {58, groupBox, {260, 9, 200, 152}, kPlain, "CPU"},
    {59, setting, {338, 43, 96, 26}, kGroup},
    {60, label, {274, 43, 38, 20}, kGroup, "Core"},
    {61, setting, {338, 68, 96, 26}, kGroup},
    {62, label, {274, 68, 53, 20}, kGroup, "Cycles"},
    {63, label, {274, 127, 20, 20}, kGroup, "Up"},
    {64, setting, {302, 126, 42, 20}, kGroup},
    {65, label, {353, 127, 46, 20}, kGroup, "Down"},
    {66, setting, {406, 126, 42, 20}, kGroup},
    {67, groupBox, {12, 9, 236, 152}, kPlain, "Screen"},
    {68, label, {21, 43, 56, 20}, kGroup, "Screen"},
    {69, setting, {103, 43, 109, 24}, kGroup},
    {70, label, {21, 68, 55, 20}, kGroup, "Output"},
    {71, setting, {103, 68, 109, 24}, kGroup},
    {72, label, {21, 94, 58, 20}, kGroup, "Scaling"},
    {73, setting, {103, 94, 109, 24}, kGroup},
    {74, setting, {21, 125, 173, 22}, kGroup},
    {75, label, {274, 105, 53, 20}, kGroup, "Cycles"},  // heading above "Up"
    {76, label, {353, 105, 53, 20}, kGroup, "Cycles"},  // heading above "Down"
    {77, groupBox, {13, 301, 235, 101}, kPlain, "DOS"},
    {78, closeOnExit, {22, 338, 204, 22}, kGroup, "Close Kavrun on exit"},
    {79, eatmem, {22, 369, 95, 22}, kGroup, "Eatmem"},
    {80, eatmemSize, {124, 369, 53, 24}, kPlain},
    {81, label, {191, 369, 21, 20}, kGroup, "Kb"},
};

// The order in which the page's settings controls are connected to their writer.
const unsigned long kSystemWriters[] = {45, 46, 47, 44, 49, 50, 53, 57, 56, 59, 61, 64, 66, 69, 71, 73, 74};

// These are the offsets that the links read. 45 and 47 are check boxes, reached through
// checkBoxAt. 46 and 44 (the read-only spin button) are reached through windowAt, because a link's
// dependent only needs enable and isEnabled.
constexpr unsigned long kFullScreen = 45, kDoubleBuffering = 46, kFixedSize = 47, kResolution = 44;

}  // namespace

void kvguiImpl::makeSystemPage() {
    // Every accessor and handler below calls this first, so once the canvas exists the call must
    // do nothing.
    if (systemCanvas_) return;
    // The bracket is handed initSystemPageLinks. That method calls makeSystemPage again, which
    // returns at once because systemCanvas_ is set on the next line. It then reads link.forward,
    // which only the linkBoth calls below fill in.
    CreationBracket bracket(*this, member(&kvguiImpl::initSystemPageLinks));
    systemCanvas_ = &makePageCanvas(Page::system, kvid::systemCanvas);
    makeSettingsPageWindows(*systemCanvas_, kSystemWindows);
    systemCanvas_->setMinimumSize(pagelayout::kMinimumPageSize);

    // There are four source-and-dependent pairs: full screen with double buffering, full screen
    // with fixed size, fixed size with resolution, and Eatmem with its size. Fixed size is the
    // dependent of the second link and the source of the third, so the two form a chain.
    links_ = {{{&checkBoxAt(kFullScreen), &windowAt(kDoubleBuffering)},
               {&checkBoxAt(kFullScreen), &windowAt(kFixedSize)},
               {&checkBoxAt(kFixedSize), &windowAt(kResolution)},
               {eatmem_, eatmemSize_}}};
    // The forward connection is stored in link.forward so that initSystemPageLinks can replay it
    // later. The reverse connection, on the dependent's enable event, is not stored.
    const auto linkBoth = [&](EnableLink& link, Action forward, Action reverse) {
        link.forward = &connect(*link.source, ISettingButton::selectId, forward);
        connect(*link.dependent, IWindow::enableId, reverse);
    };
    linkBoth(links_[0], &kvguiImpl::enableDoubleBuffering, &kvguiImpl::selectFullScreenFromDoubleBuffering);
    linkBoth(links_[1], &kvguiImpl::enableFixedSize, &kvguiImpl::selectFullScreenFromFixedSize);
    linkBoth(links_[2], &kvguiImpl::enableResolution, &kvguiImpl::selectFixedSizeFromResolution);
    // The writers are connected in the order of kSystemWriters. On 45, 46 and 47 the link handlers
    // are connected before the writers.
    connectSettingWriters(kSystemWriters);
    // The close-on-exit box writes only when it loses the focus, not on each selection.
    connect(*closeOnExit_, IWindow::focusId, &kvguiImpl::closeOnExitLostFocus);
    linkBoth(links_[3], &kvguiImpl::enableEatmemSize, &kvguiImpl::selectEatmemFromEatmemSize);
    connect(*eatmem_, IWindow::focusId, &kvguiImpl::eatmemLostFocus);
    // A change in the size text writes the loadfix line at once, with no test of the focus.
    connect(*eatmemSize_, IBaseSpinButton::textId, &kvguiImpl::eatmemSizeChanged);
}

// With every check box as created (none selected) this disables the four dependent controls.
void kvguiImpl::initSystemPageLinks() {
    makeSystemPage();
    // Each forward handler runs once, with its source as it is now, so every dependent's enabled
    // state starts out matching its check box.
    for (EnableLink& link : links_) link.forward->initialRun(*link.source);
}

// These accessors pass makeSystemPage to need as the maker, so ProgramPageControls can reach the
// DOS controls before the page has ever been turned to.
ICheckBox& kvguiImpl::closeOnExitCheck() { return need(closeOnExit_, &kvguiImpl::makeSystemPage); }
ICheckBox& kvguiImpl::eatmemCheck() { return need(eatmem_, &kvguiImpl::makeSystemPage); }
ITextSpinButton& kvguiImpl::eatmemSizeSpin() { return need(eatmemSize_, &kvguiImpl::makeSystemPage); }

// The index passed here and in the lines below is the position in links_: 0 and 1 are the
// full-screen links, 2 is fixed size and 3 is Eatmem.
void kvguiImpl::enableDoubleBuffering(const INotificationEvent&) { followSource(0); }
void kvguiImpl::selectFullScreenFromDoubleBuffering(const INotificationEvent&) { followDependent(0); }
void kvguiImpl::enableFixedSize(const INotificationEvent&) { followSource(1); }
void kvguiImpl::selectFullScreenFromFixedSize(const INotificationEvent&) { followDependent(1); }
void kvguiImpl::enableResolution(const INotificationEvent&) { followSource(2); }
void kvguiImpl::selectFixedSizeFromResolution(const INotificationEvent&) { followDependent(2); }
void kvguiImpl::enableEatmemSize(const INotificationEvent&) { followSource(3); }
void kvguiImpl::selectEatmemFromEatmemSize(const INotificationEvent&) { followDependent(3); }

// The link's busy flag keeps the forward change of the enabled state from coming back.
void kvguiImpl::followSource(std::size_t index) {
    makeSystemPage();
    // at() throws for any index past the four links instead of reading past links_.
    EnableLink& link = links_.at(index);
    // Example: clearing full screen disables double buffering. That disable raises the enable
    // event, which calls followDependent(0) under the same busy flag.
    guardedCopy(link.busy, [&] { link.dependent->enable(link.source->isSelected()); });
}

// This runs when the dependent is enabled or disabled by other code. The source is selected to
// match, so an enabled resolution box selects fixed size.
void kvguiImpl::followDependent(std::size_t index) {
    makeSystemPage();
    EnableLink& link = links_.at(index);
    guardedCopy(link.busy, [&] { link.source->select(link.dependent->isEnabled()); });
}

// The DOS group's switches write their own lines; the program entry alone rewrites the block.
void kvguiImpl::closeOnExitLostFocus(const INotificationEvent& event) {
    const bool close = closeOnExitCheck().isSelected();
    // changedWhileFocused receives the value remembered in closeOnExitAtFocus_ together with the
    // current one. The exit line is rewritten only when it returns true.
    if (changedWhileFocused(event, closeOnExitAtFocus_, close)) frame_->writeExitLine();
}

// The text tells whether Eatmem changed: a loadfix prefix that matches writes nothing.
void kvguiImpl::eatmemLostFocus(const INotificationEvent& event) {
    if (lostFocus(event)) writeLoadfix();
}

void kvguiImpl::eatmemSizeChanged(const INotificationEvent&) { writeLoadfix(); }

void kvguiImpl::writeLoadfix() {
    // Nothing is written while the text is being parsed. Otherwise values set into these controls
    // during a parse, for example the eatmem size text through eatmemSizeChanged, would be written
    // back into the text they came from.
    if (!isParsing()) frame_->writeLoadfix();
}

// Alt+PgDn and Alt+PgUp turn the notebook's page whichever control has the focus, the editors
// (which have page keys of their own) included; the first and the last page stay.
#include "livekvfront.h"
#include "ocl/application.h"
#include "ocl/notebook.h"
#include "windowids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

constexpr int kProgramPage = 0, kImpExpPage = 1, kMountPage = 2, kConfigPage = 5, kAutoexecPage = 6,
              kSettingsPage = 8;

class PageKeysWindow : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = KvfrontSession::displayProblem(); !problem.empty())
            GTEST_SKIP() << problem;
    }
};

int topPageIndex(LiveKvfront& kvfront) {
    const auto& notebook = dynamic_cast<INotebook&>(kvfront.window(kvid::notebook));
    const auto& pages = notebook.pages();
    return static_cast<int>(std::find(pages.begin(), pages.end(), notebook.topPage()) - pages.begin());
}

void pressInTurn(LiveKvfront& kvfront, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string key; words >> key;) kvfront.key(key);
}

TEST_F(PageKeysWindow, AltPageKeysTurnThePageFromAnyControl) {
    const struct {
        const char* name;
        int page;
        unsigned long focused;  // clicked first; the notebook: only its tab
        const char* keys;
        int shown;
    } cases[] = {
        {"program entry, next", kProgramPage, kvid::programEntry, "alt+Next", kImpExpPage},
        {"drive spin button, next twice", kMountPage, kvid::driveSpin, "alt+Next alt+Next", kMountPage + 2},
        {"mount path entry, previous", kMountPage, kvid::pathEntry, "alt+Prior", kImpExpPage},
        {"config editor, next", kConfigPage, kvid::configEditor, "alt+Next", kAutoexecPage},
        {"autoexec editor, previous", kAutoexecPage, kvid::autoexecEditor, "alt+Prior", kConfigPage},
        {"first page, previous", kProgramPage, kvid::nameEntry, "alt+Prior", kProgramPage},
        {"tabs, next", kConfigPage, kvid::notebook, "alt+Next", kAutoexecPage},
        {"last page, next", kSettingsPage, kvid::notebook, "alt+Next", kSettingsPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveKvfront kvfront;
        kvfront.turnTo(c.page);
        if (c.focused != kvid::notebook) kvfront.clickOn(kvfront.window(c.focused));
        ASSERT_EQ(ICurrentApplication::current().focusWindow(), &kvfront.window(c.focused));
        pressInTurn(kvfront, c.keys);
        EXPECT_EQ(topPageIndex(kvfront), c.shown);
    }
}

// The control left on the page turned away gives the focus to the notebook, so the keys go on
// turning and Tab goes on from there.
TEST_F(PageKeysWindow, TheNotebookTakesTheFocusFromAPageTurnedAway) {
    LiveKvfront kvfront;
    kvfront.clickOn(kvfront.window(kvid::programEntry));
    kvfront.key("alt+Next");
    EXPECT_EQ(ICurrentApplication::current().focusWindow(), &kvfront.window(kvid::notebook));
    pressInTurn(kvfront, "Right alt+Next");
    EXPECT_EQ(topPageIndex(kvfront), kMountPage + 1);
}

}  // namespace

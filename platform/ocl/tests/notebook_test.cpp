/*
 * Tests notebook page creation and what the user can reach on a notebook. `PagedPart` registers a
 * creation member for each page with `IVBPageHandler`, which calls it when the page is turned to.
 * The second page's canvas is built lazily. The driver's clicks succeed only on controls that are
 * showing, which depends on the frame being visible and the page being on top.
 */
#include "ocl/application.h"
#include "ocl/buttons.h"
#include "ocl/frame.h"
#include "ocl/notebook.h"
#include "ocl/parts.h"
#include "ocl/testdriver.h"

#include "testparts.h"

#include <gtest/gtest.h>

namespace {

// Builds a page's canvas on first need, as the front end's creation members do.
class PagedPart : public IVBPartImplBase {
public:
    // The handler watches the notebook before the pages and their creation members are added.
    explicit PagedPart(INotebook& notebook) : first(&notebook), second(&notebook), handler(this) {
        handler.handleEventsFor(&notebook);
        handler.addPage(&first, &PagedPart::makeFirst).addPage(&second, &PagedPart::makeSecond);
    }
    void makeFirst() { log.push_back("makeFirst"); }
    void makeSecond() {
        // Returns early once built, so a direct call, as in the second test, cannot make a second
        // canvas.
        if (canvas) return;
        log.push_back("makeSecond");
        canvas = std::make_unique<ICanvas>(27, second.notebook(), second.notebook());
        second.setWindow(canvas.get());
    }

    std::vector<std::string> log;
    IVBNotebookPage first, second;
    std::unique_ptr<ICanvas> canvas;
    IVBPageHandler<PagedPart> handler;
};

TEST(Notebook, TurningToAPageBuildsItOnceThenReportsItSelected) {
    TestDriver driver;
    INotebook notebook(15002, nullptr, nullptr);
    PagedPart part(notebook);
    notebook.enableNotification();
    LoggingObserver notebookLog("notebook", part.log), pageLog("page", part.log);
    notebookLog.handleNotificationsFor(notebook, IWindow::focusId);
    part.second.enableNotification();
    pageLog.handleNotificationsFor(part.second, IVBNotebookPage::pageSelectedId);

    // The first page starts on top.
    EXPECT_EQ(notebook.topPage(), &part.first);
    EXPECT_TRUE(driver.turnTo(notebook, part.second));
    notebook.turnToPage(part.second);  // already on top: nothing
    notebook.turnToPage(part.first);
    notebook.turnToPage(part.second);
    // The driver's turn first focuses the notebook, then the creation member runs, then the page
    // reports it is selected. The second turn back to the second page logs no "makeSecond", only
    // its selection.
    EXPECT_EQ(part.log, (std::vector<std::string>{"notebook:IWindow::focus=1", "makeSecond",
                                                  "page:IVBNotebookPage::pageSelected", "makeFirst",
                                                  "page:IVBNotebookPage::pageSelected"}));
    EXPECT_EQ(part.second.window(), part.canvas.get());
}

TEST(Notebook, UserReachesOnlyControlsThatShow) {
    TestDriver driver;
    IFrameWindow frame(1, nullptr, nullptr, IRectangle(), IFrameWindow::defaultStyle(), "f");
    INotebook notebook(2, &frame, &frame);
    PagedPart part(notebook);
    part.makeSecond();
    IPushButton onBackPage(3, part.canvas.get(), part.canvas.get());
    ICanvas frontCanvas(4, &notebook, &notebook);
    part.first.setWindow(&frontCanvas);
    IPushButton onTopPage(5, &frontCanvas, &frontCanvas);

    // The click fails because the hidden frame makes every window inside it not showing.
    EXPECT_FALSE(driver.click(onTopPage));  // the frame is still hidden
    frame.show();
    EXPECT_TRUE(driver.click(onTopPage));
    // A control on the back page is not showing until its page is turned to the top.
    EXPECT_FALSE(driver.click(onBackPage));
    EXPECT_TRUE(driver.turnTo(notebook, part.second));
    EXPECT_TRUE(driver.click(onBackPage));
    EXPECT_FALSE(onTopPage.isShowing());
}

// A notification still waiting in the queue makes the driver's constructor throw
// `std::logic_error`. Once the loop has processed it, the driver can be built.
TEST(TestDriverStart, RefusesWhatAnEarlierProgramLeftWaiting) {
    ICheckBox box(1, nullptr, nullptr);
    box.select();  // posts its select
    EXPECT_THROW(TestDriver driver, std::logic_error);
    ICurrentApplication::current().processMessages();
    EXPECT_NO_THROW(TestDriver driver);
}

}  // namespace

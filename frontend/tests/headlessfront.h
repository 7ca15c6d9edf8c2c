// kvfront without a display: the frame built in a fresh work folder holding the three
// templates, with a private user profile and temporary directory, driven by a TestDriver.
#pragma once

#include "kvgui.h"
#include "kvguiImpl.h"
#include "ocl/multilineedit.h"
#include "ocl/testdriver.h"
#include "tempdir.h"
#include "windowids.h"

#include <filesystem>
#include <memory>

// Unlike FrontEnd, builds the frame straight on the desktop window with no main part, and points
// TEMP at the work folder itself, so every test sees a temporary directory that exists.
class HeadlessFront {
public:
    HeadlessFront()
        : previousFolder_(std::filesystem::current_path()),
          profile_("USER_INI", (folder_ / "user.ini").string()),
          temp_("TEMP", folder_.path().string()) {
        for (const char* name : {"bat.def", "cmd.def", "conf.def"}) {
            std::filesystem::copy_file(std::filesystem::path(KV_TEMPLATE_DIR) / name, folder_ / name);
        }
        std::filesystem::current_path(folder_.path());
        // The frame is made only once the templates are in place and the work folder is current;
        // show() and one pump leave it shown with its pending messages handled before any test
        // step.
        frame_ = std::make_unique<kvgui>(kvid::frame, IWindow::desktopWindow(), IWindow::desktopWindow(),
                                         IRectangle(75, 8, 578, 601), kvgui::defaultStyle(),
                                         kvgui::defaultTitle().c_str());
        frame_->show();
        driver.pump();
    }
    // The frame goes first, while the work folder is still current; only then is the previous
    // folder restored.
    ~HeadlessFront() {
        frame_.reset();
        std::filesystem::current_path(previousFolder_);
    }

    kvgui& frame() { return *frame_; }
    kvguiImpl& impl() { return frame_->impl(); }
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::string configText() { return impl().configEditor().text().str(); }
    template <class T>
    T& window(unsigned long offset) {
        return driver.find<T>(kvid::frame + offset);
    }
    void turnTo(kvguiImpl::Page page) { driver.turnTo(impl().notebook(), impl().page(page)); }

    TestDriver driver;

private:
    // folder_ is declared first, so it exists before profile_ and temp_, which take paths inside
    // it, are built: members are built in declaration order.
    testsupport::TempDir folder_;
    std::filesystem::path previousFolder_;
    testsupport::ScopedEnv profile_;
    testsupport::ScopedEnv temp_;
    std::unique_ptr<kvgui> frame_;
};

// The front end started headless in a scratch work folder: the three templates (unless a test
// leaves one out), a private user profile and a temporary directory from the environment.
#pragma once

#include "kvgui.h"
#include "kvguiImpl.h"
#include "kvmain.h"
#include "ocl/testdriver.h"
#include "tempdir.h"
#include "windowids.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FrontSetup {
    std::vector<std::string> templates{"bat.def", "cmd.def", "conf.def"};
    std::optional<std::string> location;  // the profile's "Kavrun"/"Location"
    std::optional<std::string> temp{"/tmp/kvtemp"};
};

class FrontEnd {
public:
    explicit FrontEnd(const FrontSetup& setup = {});
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Makes the main part and sends it ready: the frame is built, loaded and shown.
    void start();
    // Only the frame, as the ready connection makes it: built and loaded, still hidden.
    void makeFrameOnly();

    kvgui& frame() { return *frame_; }
    kvguiImpl& impl() { return frame_->impl(); }
    kvmain* mainPart() { return main_.get(); }
    template <class T = IWindow>
    T& control(unsigned long offset) {
        return driver.find<T>(kvid::frame + offset);
    }
    // Turns the notebook to a page as the user does.
    void turnTo(kvguiImpl::Page page);
    std::vector<std::string> messageTexts() const;
    std::filesystem::path work() const { return dir_.path(); }
    std::filesystem::path profile() const { return dir_ / "user.ini"; }

    TestDriver driver;

private:
    testsupport::TempDir dir_;
    std::filesystem::path previousDir_;
    testsupport::ScopedEnv userIni_;
    testsupport::ScopedEnv temp_, tmp_, tmpdir_, runtimeDir_;
    std::unique_ptr<kvmain> main_;
    std::unique_ptr<kvgui> ownFrame_;
    kvgui* frame_ = nullptr;
};

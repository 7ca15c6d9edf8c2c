/*
 * Builds and tears down the headless front end. The constructor prepares the environment,
 * templates and profile inside the scratch folder and changes into it. start makes the main part
 * and, if that did not fail, finds its frame. The destructor drops the windows before returning to
 * the previous folder. impl and turnTo need frame_, which only start or makeFrameOnly sets.
 */
#include "frontfixture.h"

#include "ocl/notebook.h"
#include "os2/profile.h"

#include <stdexcept>

// userIni_ can take a path inside dir_ because dir_ is declared before it and so is built first.
FrontEnd::FrontEnd(const FrontSetup& setup)
    : previousDir_(std::filesystem::current_path()),
      userIni_("USER_INI", (dir_ / "user.ini").string()),
      temp_("TEMP", setup.temp),
      tmp_("TMP", std::nullopt),
      tmpdir_("TMPDIR", std::nullopt),
      runtimeDir_("XDG_RUNTIME_DIR", std::nullopt) {
    for (const std::string& name : setup.templates)
        std::filesystem::copy_file(std::filesystem::path(KV_TEMPLATE_DIR) / name, dir_ / name);
    if (setup.location && !os2::ProfileFile(profile()).write("Kavrun", "Location", *setup.location))
        throw std::runtime_error("cannot prepare the profile");
    std::filesystem::current_path(dir_.path());
}

FrontEnd::~FrontEnd() {
    main_.reset();
    ownFrame_.reset();
    std::filesystem::current_path(previousDir_);
}

void FrontEnd::start() {
    main_ = std::make_unique<kvmain>();
    main_->initializePart();
    if (!main_->startFailure()) frame_ = &driver.find<kvgui>(kvid::frame);
}

void FrontEnd::makeFrameOnly() {
    ownFrame_ = std::make_unique<kvgui>(kvid::frame, nullptr, nullptr, IRectangle(75, 8, 578, 601),
                                        kvgui::defaultStyle(), "Kavrun Gui");
    frame_ = ownFrame_.get();
}

void FrontEnd::turnTo(kvguiImpl::Page page) { driver.turnTo(impl().notebook(), impl().page(page)); }

std::vector<std::string> FrontEnd::messageTexts() const {
    std::vector<std::string> texts;
    for (const IMessageBoxRequest& request : driver.messages()) texts.push_back(request.text.str());
    return texts;
}

// The front end started for the settings pages' tests, the Config editor's text at hand.
#pragma once

#include "frontfixture.h"
#include "ocl/buttons.h"
#include "ocl/multilineedit.h"
#include "ocl/spinbutton.h"
#include "ocl/textcontrols.h"

struct SettingsFront : FrontEnd {
    explicit SettingsFront(const FrontSetup& setup = {.location = "/opt/kv"}) : FrontEnd(setup) { start(); }
    std::string configText() { return impl().configEditor().text().str(); }
};

// What a settings control shows as its key's value: "true" or "false" for a check box.
inline std::string settingText(IWindow& control) {
    if (auto* box = dynamic_cast<ICheckBox*>(&control)) return box->isSelected() ? "true" : "false";
    if (auto* spin = dynamic_cast<IBaseSpinButton*>(&control)) return spin->text().str();
    return dynamic_cast<ITextControl&>(control).text().str();
}

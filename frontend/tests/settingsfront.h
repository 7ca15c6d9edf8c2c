// The front end started for the settings pages' tests, the Config editor's text at hand.
#pragma once

#include "frontfixture.h"
#include "ocl/multilineedit.h"

struct SettingsFront : FrontEnd {
    SettingsFront() : FrontEnd({.location = "/opt/kv"}) { start(); }
    std::string configText() { return impl().configEditor().text().str(); }
};

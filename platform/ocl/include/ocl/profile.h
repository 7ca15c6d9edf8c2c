// The user profile: applications holding keys with text values.
#pragma once

#include "ocl/istring.h"

#include <os2/profile.h>

class IProfile {
public:
    // The OS/2 user profile.
    static IProfile userProfile();
    explicit IProfile(const char* profileName) : file_(profileName) {}

    bool containsApplication(const char* applName) const;
    // Raises when the application or the key is missing.
    IString elementWithKey(const char* keyName, const char* applName) const;
    // Raises when the profile cannot be written; the text names the file and, where it is known,
    // why: "FILE: REASON" (os2::profileErrorText).
    IProfile& addOrReplaceElementWithKey(const char* keyName, const IString& data, const char* applName);

private:
    explicit IProfile(std::filesystem::path path) : file_(std::move(path)) {}
    os2::ProfileFile file_;
};

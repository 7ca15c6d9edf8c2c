/*
 * IProfile reads and writes profile values by application and key name and reports each failure as
 * an IException.
 */
#include "ocl/profile.h"

#include "ocl/iexception.h"

IProfile IProfile::userProfile() { return IProfile(os2::userProfilePath()); }

bool IProfile::containsApplication(const char* applName) const {
    return file_.containsApplication(applName);
}

IString IProfile::elementWithKey(const char* keyName, const char* applName) const {
    std::optional<std::string> value = file_.query(applName, keyName);
    // A missing entry throws with "application/key" in the message rather than returning empty.
    if (!value) throw IException(IString("No profile entry ") + applName + "/" + keyName);
    return IString(std::move(*value));
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, const IString& data,
                                               const char* applName) {
    if (file_.write(applName, keyName, data.str())) return *this;
    std::string text = file_.path().string();
    // The message is the file's path, followed by the profile error text when the file reports a
    // nonzero write error.
    if (const int error = file_.writeError()) text += ": " + os2::profileErrorText(error);
    throw IException(IString(std::move(text)));
}

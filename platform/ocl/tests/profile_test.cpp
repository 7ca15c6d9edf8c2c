/*
 * Tests `IProfile`, which stores values by key under an application name in an ini file. The tests
 * add and replace a value, read it back through a fresh object on the same file, and show that a
 * missing key or application raises. They also show that the user profile's path comes from
 * `USER_INI` and that a failed write raises.
 */
#include "ocl/iexception.h"
#include "ocl/profile.h"

#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(Profile, AddReadAndReplaceAnElement) {
    testsupport::TempDir dir;
    const std::string path = (dir / "user.ini").string();
    IProfile profile(path.c_str());
    EXPECT_FALSE(profile.containsApplication("Kavrun"));
    EXPECT_THROW(profile.elementWithKey("Location", "Kavrun"), IException);

    profile.addOrReplaceElementWithKey("Location", "/opt/kavrun", "Kavrun");
    profile.addOrReplaceElementWithKey("Location", "/opt/kavrun2", "Kavrun");
    // A new object on the same path sees the entry, so it has been written to the file.
    EXPECT_TRUE(IProfile(path.c_str()).containsApplication("Kavrun"));
    EXPECT_EQ(profile.elementWithKey("Location", "Kavrun").str(), "/opt/kavrun2");
    // A key missing from an existing application also raises.
    EXPECT_THROW(profile.elementWithKey("Other", "Kavrun"), IException);
}

TEST(Profile, UserProfileFollowsTheEnvironmentAndAFailedWriteRaises) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv ini("USER_INI", (dir / "user.ini").string());
    IProfile::userProfile().addOrReplaceElementWithKey("Location", "/x", "Kavrun");
    EXPECT_EQ(IProfile((dir / "user.ini").c_str()).elementWithKey("Location", "Kavrun").str(), "/x");

    testsupport::writeFile(dir / "file", "");
    // A regular file stands where a directory should be, so the write cannot succeed.
    IProfile unwritable((dir / "file" / "user.ini").c_str());
    EXPECT_THROW(unwritable.addOrReplaceElementWithKey("Location", "/x", "Kavrun"), IException);
}

}  // namespace

/*
 * Tests two start-up helpers: emulatorDirectoryOf cuts a stored or located path at its last slash,
 * and storedLocation turns a raw profile value into an optional location, cut at its first zero
 * byte and with empty meaning none.
 */
#include "logic/startup.h"

#include <gtest/gtest.h>

namespace {

TEST(EmulatorDirectoryOf, CutsAtTheLastSlash) {
    const struct {
        const char* name;
        std::string path, expected;
    } cases[] = {
        {"program in a folder", "/opt/kv/kavrun.exe", "/opt/kv"},
        {"stored folder with the slash start-up adds", "/opt/kv/", "/opt/kv"},
        {"stored folder that ends in a slash", "/opt/kv//", "/opt/kv/"},
        {"backslash is a plain character", "/a\\b/kavrun.exe", "/a\\b"},
        {"program in the root", "/kavrun.exe", "/"},
        {"no slash at all", "kavrun", "kavrun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emulatorDirectoryOf(c.path), c.expected);
    }
}

TEST(StoredLocation, TakesTheTextUpToAZeroByteAndEmptyIsNone) {
    // The length 12 is needed so the string holds the bytes after the zero byte.
    EXPECT_EQ(storedLocation(std::string("/opt/kv\0junk", 12)), "/opt/kv");
    EXPECT_EQ(storedLocation(std::string("")), std::nullopt);
    EXPECT_EQ(storedLocation(std::string("\0x", 2)), std::nullopt);
    EXPECT_EQ(storedLocation(std::nullopt), std::nullopt);
}

}  // namespace

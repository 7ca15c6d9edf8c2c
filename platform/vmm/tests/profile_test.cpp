/*
 * Tests the profile services against a small SYSTEM.INI that mixes letter cases, CRLF line ends,
 * an empty value, a key without '=' and a trailing comment. The parameterised test reads one key
 * per case from the driver's section, named in lower case. It checks value, carry and zero against
 * the default 77. A second test covers strings, the 386Enh default section and the null-key error.
 */
#include <gtest/gtest.h>

#include <string>

#include "vmm/machine.h"
#include "vmm/services.h"

namespace {

struct ProfileCase {
    const char* key;
    bool hex;
    uint32_t value;
    bool carry;
    bool zero;
};

// Names each parameter by its key in test output.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.key; }

class ProfileTest : public ::testing::TestWithParam<ProfileCase> {
protected:
    ProfileTest()
    {
        // Each key in the driver's section exercises one parse rule: trailing words, an empty
        // value, no '=', a non-number, a "0x" prefix, bare hex, and an upper-case key with a
        // comment after its value.
        machine.system_ini().load(
            "[386Enh]\r\nirq=3\r\n\r\n[UltraSnd.DRV]\r\n"
            "Dec = 4096 FIXED\r\nplain=12\r\nempty=\r\nbare\r\nword=abc\r\n"
            "hex1=0x32C\r\nhex2=530\r\nHEX3=0XE80 ; x\r\n");
    }
    vmm::Machine machine;
};

TEST_P(ProfileTest, ReadsNumbersAsWindowsDoes)
{
    const ProfileCase& c = GetParam();
    const vmm::Profile_Int r = c.hex ? vmm::Get_Profile_Hex_Int(77, "ultrasnd.drv", c.key)
                                     : vmm::Get_Profile_Decimal_Int(77, "ultrasnd.drv", c.key);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.carry, c.carry);
    EXPECT_EQ(r.zero, c.zero);
}

// "word" has a value but no leading digit, so it keeps the default with neither flag set. "bare"
// has no '=', so it reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileTest,
    ::testing::Values(ProfileCase{"dec", false, 4096, false, false},
                      ProfileCase{"PLAIN", false, 12, false, false},
                      ProfileCase{"missing", false, 77, true, false},
                      ProfileCase{"empty", false, 77, false, true},
                      ProfileCase{"bare", true, 77, false, true},
                      ProfileCase{"word", false, 77, false, false},
                      ProfileCase{"hex1", true, 0x32C, false, false},
                      ProfileCase{"hex2", true, 0x530, false, false},
                      ProfileCase{"hex3", true, 0xE80, false, false}));

TEST_F(ProfileTest, StringsKeepTheirTextAndLogTheirNames)
{
    const vmm::Profile_Text found = vmm::Get_Profile_String("", "ULTRASND.drv", "dec");
    EXPECT_STREQ(found.text, "4096 FIXED");
    EXPECT_FALSE(found.carry);
    const char* fallback = "none";
    const vmm::Profile_Text missing = vmm::Get_Profile_String(fallback, "ultrasnd.drv", "irq");
    // The default pointer itself comes back, not a copy of its text.
    EXPECT_EQ(missing.text, fallback);
    EXPECT_TRUE(missing.carry);
    EXPECT_EQ(vmm::Get_Profile_Decimal_Int(0, nullptr, "irq").value, 3u);  // no section: 386Enh
    // The section is logged as the caller passed it, before any case folding.
    EXPECT_EQ(machine.log().lines().front(), "Get_Profile_String ULTRASND.drv dec");
    EXPECT_THROW(vmm::Get_Profile_String("", "ultrasnd.drv", nullptr), vmm::SimulationError);
}

}  // namespace

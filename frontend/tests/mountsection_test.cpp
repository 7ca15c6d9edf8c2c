/*
 * Tests how the autoexec's mount section is read, rewritten and first built, with BareEditor
 * holding the text and BareList the mount list. parseMountSection fills the list from the lines
 * between '# mount section' and '# end mount'. rebuildMountSection writes the list back between
 * the markers, adding any marker that is missing. buildMountSection gathers loose mount commands
 * into a new section. A parse followed by a rebuild keeps every line of the section, only sorted.
 */
#include "bareeditor.h"
#include "barelist.h"
#include "logic/mountsection.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// Markers match in any case and may follow other text on their line. The lines between are taken
// whole, blank ones dropped, and sorted, and the list's earlier entries are gone.
TEST(ParseMountSection, TakesEveryNonBlankLineOfTheSectionWhole) {
    const struct {
        const char* name;
        std::string text;
        Lines expected;
    } cases[] = {
        {"case kept, sorted",
         "# mount section\r\nMOUNT D \"/cd\" -T CDROM\r\nIMGMOUNT E \"/y.iso\" -t iso\r\n# end mount",
         {"IMGMOUNT E \"/y.iso\" -t iso", "MOUNT D \"/cd\" -T CDROM"}},
        {"disabled and foreign lines stay",
         "# Mount Section\r\nrem mount c /old\r\n\r\necho hello\r\n# END MOUNT\r\n",
         {"echo hello", "rem mount c /old"}},
        {"nothing below the end marker",
         "x # mount section\r\nmount c \"/\"\r\n# end mount\r\nmount d \"/d\"",
         {"mount c \"/\""}},
        {"empty section", "# mount section\r\n# end mount", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with an entry of its own, to show that parsing replaces it and does not
        // add to it.
        BareList list({"old"});
        EXPECT_TRUE(parseMountSection(c.text, list.mounts()));
        EXPECT_EQ(list.lines(), c.expected);
    }
}

// An earlier text's mounts must not reach the next rebuild of this one.
TEST(ParseMountSection, EmptiesTheListWithoutAWholeSection) {
    // Text with no markers, a start with no end, an end above the start, and both markers on one
    // line all count as no section: the call returns false and empties the list.
    for (const char* text :
         {"mount c \"/\"", "# mount section\r\nmount c \"/\"",
          "# end mount\r\n# mount section\r\nmount c \"/\"", "# mount section # end mount"}) {
        SCOPED_TRACE(text);
        BareList list({"mount d \"/srv/other/game\""});
        EXPECT_FALSE(parseMountSection(text, list.mounts()));
        EXPECT_EQ(list.lines(), Lines{});
    }
}

// The list is written sorted in place of the old section lines. A missing end marker goes right
// after the new lines. With no usable start marker, a whole new section goes on top, and old
// markers stay where they were.
TEST(RebuildMountSection, WritesTheListAndCompletesMissingMarkers) {
    const struct {
        const char* name;
        std::string text;
        Lines list;
        std::string expected;
    } cases[] = {
        {"whole section",
         "echo\r\n# mount section\r\nold\r\n\r\nolder\r\n# end mount\r\nc:",
         {"mount d \"/d\"", "mount c \"/\""},
         "echo\r\n# mount section\r\nmount c \"/\"\r\nmount d \"/d\"\r\n# end mount\r\nc:"},
        {"empty list empties the section",
         "# mount section\r\nmount c \"/\"\r\n# end mount\r\nc:",
         {},
         "# mount section\r\n# end mount\r\nc:"},
        {"start marker alone",
         "echo\r\n# mount section\r\nc:",
         {"mount c \"/\""},
         "echo\r\n# mount section\r\nmount c \"/\"\r\n# end mount\r\nc:"},
        {"start marker last, text ends with a break",
         "echo\r\n# mount section\r\n",
         {"mount c \"/\""},
         "echo\r\n# mount section\r\nmount c \"/\"\r\n# end mount"},
        {"no markers",
         "echo\r\nc:",
         {"mount c \"/\""},
         "# mount section\r\nmount c \"/\"\r\n# end mount\r\necho\r\nc:"},
        {"no markers, empty list", "echo", {}, "# mount section\r\n# end mount\r\necho"},
        {"empty text", "", {"mount c \"/\""}, "# mount section\r\nmount c \"/\"\r\n# end mount"},
        {"end marker alone",
         "echo\r\n# end mount\r\nc:",
         {"mount c \"/\""},
         "# mount section\r\nmount c \"/\"\r\n# end mount\r\necho\r\n# end mount\r\nc:"},
        {"end marker above the start",
         "# end mount\r\nx\r\n# mount section\r\ny",
         {"m"},
         "# mount section\r\nm\r\n# end mount\r\n# end mount\r\nx\r\n# mount section\r\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(c.text);
        BareList list(c.list);
        // When the start marker is the last line and the text ends with a break, that break gives
        // way to the new lines, so the text ends with '# end mount' and no break.
        rebuildMountSection(editor.lines(), list.mounts());
        EXPECT_EQ(editor.text(), c.expected);
    }
}

// Parse then rebuild only sorts: the rem line and the imgmount line both survive, with imgmount
// moving to the top.
TEST(MountSection, RoundTripKeepsEveryLine) {
    const std::string text =
        "echo off\r\n# mount section\r\nmount c \"/\"\r\nrem mount e \"/old\"\r\n"
        "imgmount d \"/g.iso\" -t iso\r\n# end mount\r\nc:";
    BareEditor editor(text);
    BareList list;
    ASSERT_TRUE(parseMountSection(editor.text(), list.mounts()));
    rebuildMountSection(editor.lines(), list.mounts());
    EXPECT_EQ(editor.text(),
              "echo off\r\n# mount section\r\nimgmount d \"/g.iso\" -t iso\r\nmount c \"/\"\r\n"
              "rem mount e \"/old\"\r\n# end mount\r\nc:");
}

// The section stands where the first mount stood, so no command below it runs before a mount.
TEST(BuildMountSection, GathersMountCommandsIntoASectionWhereTheFirstStood) {
    // Only lines whose first word, after leading blanks, is mount or imgmount in any case are
    // gathered; umount and rem lines stay where they were.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
        Lines list;
    } cases[] = {
        {"one mount",
         "echo off\r\nmount c c:\\games\r\nc:\r\ncd \\doom\r\ndoom.exe",
         "echo off\r\n# mount section\r\nmount c c:\\games\r\n# end mount\r\nc:\r\ncd \\doom\r\ndoom.exe",
         {"mount c c:\\games"}},
        {"first word only, case kept",
         "  IMGMOUNT e /x.iso\r\numount a\r\nrem mount b /b\r\nMount d /d\r\n",
         "# mount section\r\n  IMGMOUNT e /x.iso\r\nMount d /d\r\n# end mount\r\n"
         "umount a\r\nrem mount b /b\r\n",
         {"  IMGMOUNT e /x.iso", "Mount d /d"}},
        {"commands between two mounts stay below both",
         "@echo off\r\nmount c /srv/dos\r\nc:\r\ncd utils\r\nmouse.com\r\nmount d /srv/cd -t cdrom\r\nd:",
         "@echo off\r\n# mount section\r\nmount c /srv/dos\r\nmount d /srv/cd -t cdrom\r\n# end mount\r\n"
         "c:\r\ncd utils\r\nmouse.com\r\nd:",
         {"mount c /srv/dos", "mount d /srv/cd -t cdrom"}},
        {"a mount line holding the end marker stays",
         "mount c /a # end mount\r\nmount d /d",
         "mount c /a # end mount\r\n# mount section\r\nmount d /d\r\n# end mount",
         {"mount d /d"}},
        {"no mount at all",
         "echo\r\n# end mount",
         "# mount section\r\n# end mount\r\necho\r\n# end mount",
         {}},
        {"empty text", "", "# mount section\r\n# end mount", {}},
    };
    // A line that holds the end marker is not gathered, even if it starts with mount. With no
    // mount at all, the empty section goes on top, as a rebuild would put it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(c.text);
        BareList list({"old"});
        buildMountSection(editor.lines(), list.mounts());
        EXPECT_EQ(editor.text(), c.expected);
        EXPECT_EQ(list.lines(), c.list);
    }
}

TEST(BuildMountSection, ParsesATextThatHasASectionAlready) {
    BareEditor editor("mount a /a\r\n# mount section\r\nmount c \"/\"\r\n# end mount");
    BareList list;
    // With a whole section already there, the text is left as it is and only the section's lines
    // are listed; mount a, above it, stays out of the list.
    buildMountSection(editor.lines(), list.mounts());
    EXPECT_EQ(editor.text(), "mount a /a\r\n# mount section\r\nmount c \"/\"\r\n# end mount");
    EXPECT_EQ(list.lines(), Lines{"mount c \"/\""});
}

// A drive given as a letter and a colon gets 'mount c "/"', with the letter in lower case. It is
// added only if no list line already mounts that letter as the word after mount or imgmount, and
// the list stays sorted.
TEST(AddDriveMount, MountsTheHostRootUnlessTheLetterIsMounted) {
    const struct {
        const char* name;
        Lines list;
        std::string drive;
        Lines expected;
        // Most cases use an autoexec with an empty section, so only the list decides.
        std::string autoexec = "# mount section\r\n# end mount";
    } cases[] = {
        {"new drive", {"mount d \"/d\""}, "C:", {"mount c \"/\"", "mount d \"/d\""}},
        {"mounted in capitals", {"mount C \"/\" "}, "c:", {"mount C \"/\" "}},
        {"an image mounts it too", {"imgmount c \"/x.iso\" -t iso"}, "c:", {"imgmount c \"/x.iso\" -t iso"}},
        {"any case, blanks around", {"  IMGMOUNT\tC /x.iso"}, "c:", {"  IMGMOUNT\tC /x.iso"}},
        {"a disabled mount is none",
         {"rem mount c \"/old\""}, "C:", {"mount c \"/\"", "rem mount c \"/old\""}},
        {"the letter must follow the word",
         {"mount d \"/mount c\""}, "c:", {"mount c \"/\"", "mount d \"/mount c\""}},
        {"another drive's longer word", {"mount cd /x"}, "c:", {"mount c \"/\"", "mount cd /x"}},
        {"not a drive", {}, "ga", {}},
        {"empty", {}, "", {}},
        {"mounted outside the section", {}, "c:", {}, "mount C /srv/dos\r\n# mount section\r\n# end mount"},
        {"a line left in the section is none", {}, "c:", {"mount c \"/\""},
         "# mount section\r\nmount c /removed\r\n# end mount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareList list(c.list);
        // The autoexec counts too: a mount outside its section stops the add, while a line inside
        // the section that the list no longer holds does not.
        addDriveMount(list.mounts(), c.drive, c.autoexec);
        EXPECT_EQ(list.lines(), c.expected);
    }
}

// Rewriting either section while they share a line could take the other's lines.
TEST(RebuildMountSection, LeavesOverlappingSectionsAsTheyAre) {
    // Each text has the mount section overlap the program section or share a marker line with it;
    // a rebuild must leave such a text unchanged.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"program start inside",
         "# mount section\r\n# program section\r\nmount c \"/\"\r\n# end mount\r\nx"},
        {"program block inside",
         "# mount section\r\n# program section\r\nc:\r\n# end program\r\n# end mount\r\nx"},
        {"mount section inside the block",
         "# program section\r\n# mount section\r\nmount c \"/\"\r\n# end mount\r\n# end program"},
        {"crossing", "# program section\r\n# mount section\r\n# end program\r\n# end mount"},
        {"one marker line for both", "# mount section # program section\r\n# end mount\r\n# end program"},
        {"a lone start marker on the other's line", "# mount section # end program\r\nx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BareEditor editor(c.text);
        BareList list({"mount d \"/d\""});
        rebuildMountSection(editor.lines(), list.mounts());
        EXPECT_EQ(editor.text(), c.text);
    }
}

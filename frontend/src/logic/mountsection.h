// The mount section of the autoexec text: the lines between "# mount section" and "# end mount",
// kept in step with the Mount page's sorted mount list. The section holds the list's lines in
// list order; a rebuild writes missing markers rather than leaving lines unmarked, and no line
// outside the section is ever lost.
#pragma once

#include "logic/editortext.h"
#include "logic/markedsection.h"
#include "logic/sectionmarkers.h"

#include <cstddef>
#include <string>
#include <string_view>

// The Mount page's list; tests hand in a bare list box.
class MountList {
public:
    virtual ~MountList() = default;
    virtual std::size_t count() const = 0;
    virtual std::string line(std::size_t index) const = 0;
    // Ascending: letter case ignored, byte order breaks ties, after any equal line.
    virtual void addSorted(const std::string& line) = 0;
    virtual void removeAll() = 0;
};

inline constexpr char kMountSectionMissing[] = "Mount section not found/nor messed up/nlook in BAT";

// Fills the list with every non-blank line of the section, whole and in its letter case (a
// "rem mount ..." stays disabled). The list shows this text's section alone: without a start
// marker with an end marker below it, the list is left empty and the result is false (the caller
// shows kMountSectionMissing), so no mount of an earlier text reaches this one's next rebuild.
bool parseMountSection(const std::string& autoexec, MountList& mounts);

// Writes the list into the section, also an empty list. A start marker without any end marker
// gets its end marker below it; any other text without a whole section gets both markers at
// the top, with the list's lines between them. False, text unchanged, when the section and the
// program block overlap: the caller shows kSectionsOverlap.
bool rebuildMountSection(EditorText& autoexec, const MountList& mounts);

// Whether the line is a mount command: its first word "mount" or "imgmount", in any letter case,
// and no section marker in it.
bool isMountCommand(std::string_view line);

// For a text without a section: moves every mount command into the list and into a new section
// that stands where the first of them stood (or at the top). One inside the program block stays
// where it is. A text that has a start marker already is parsed instead.
void buildMountSection(EditorText& autoexec, MountList& mounts);

// For a drive line such as "c:": adds `mount c "/"` (the host's root) unless a line of the list,
// or a mount command of the autoexec text outside its section and the program block, mounts
// that letter already: its first word "mount" or "imgmount" and its second the letter, in any
// letter case. Any other text adds nothing.
void addDriveMount(MountList& mounts, const std::string& drive, std::string_view autoexec);

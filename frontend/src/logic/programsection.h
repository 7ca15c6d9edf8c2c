// The program section of the autoexec text: between "# program section" and "# end program"
// the three lines that start the chosen program (drive, cd, program, the last through
// "loadfix -<size>" with Eatmem on), or no line; below the end marker an "exit" line exactly
// when the emulator is to close with the program. Lone markers are completed in place, and no
// line outside the block is lost, except the one exit line the block owns.
#pragma once

#include "logic/editortext.h"
#include "logic/mountsection.h"

#include <string>

// The four controls the section mirrors; the pages hand in their controls, tests a struct.
class ProgramControls {
public:
    virtual ~ProgramControls() = default;
    virtual std::string programPath() const = 0;
    virtual void setProgramPath(const std::string& path) = 0;
    virtual bool eatmem() const = 0;
    virtual void setEatmem(bool on) = 0;
    virtual std::string eatmemSize() const = 0;
    virtual void setEatmemSize(const std::string& size) = 0;
    virtual bool closeOnExit() const = 0;
    virtual void setCloseOnExit(bool on) = 0;
};

inline constexpr char kProgramSectionMissing[] = "Program section not found/nor messed up/nlook in BAT";

// Where the writer leaves the exit line while close on exit is on.
enum class ExitLine {
    belowEndMarker,  // right below the end marker: one further down moves there
    asItStands,      // one anywhere below the block stays where it stands
};

// Writes the block and the exit line from the controls, then mounts the program's drive and
// writes the mount section anew. A text without markers gets both, with the block, at its end.
// False, text and list unchanged, when the block and the mount section overlap, or would once
// a block line holding a section marker is written: the caller shows kSectionsOverlap.
bool writeProgramSection(EditorText& autoexec, const ProgramControls& controls, MountList& mounts,
                         ExitLine exitLine = ExitLine::belowEndMarker);

// The user's change of one switch, written into its own line alone; the block, its other lines
// and the mount section stay, so a block that the program path cannot stand for stays whole.
// Each writes nothing when the text says what the controls say already. False, text unchanged,
// when a change is due while the sections overlap, or would write a section marker: the caller
// shows kSectionsOverlap.
// Eatmem or its size: "loadfix -<size> " before the program (the first block line holding
// "loadfix -", else the line after the cd line), taken off, put on, or given the size. A block
// that is not whole, or has no such line, has nothing to change.
bool writeLoadfix(EditorText& autoexec, const ProgramControls& controls);
// Close on exit: the exit line below the end marker; turned on, a block that is not whole has its
// markers completed first. Turned off, a text without a whole block has nothing to change.
bool writeExitLine(EditorText& autoexec, const ProgramControls& controls);

// Sets Eatmem and its size, close on exit, then the program path (empty for an empty block or
// one without a cd line). A block of exactly the three lines, as written, that the program
// path's own text builds leaves the path as typed: several paths build the same block. Every
// search stays inside the block; only an "exit" line below the end marker counts. False when
// the start marker is missing (nothing set) or has no end marker below it (Eatmem set only):
// the caller shows kProgramSectionMissing.
bool parseProgramSection(const std::string& autoexec, ProgramControls& controls);

// For a text without a block: the drive line ("c:", the last line holding a ':'), the cd line right
// below it and the program line (holding a '.') right below that, the mount section passed over,
// become the program path and a block where they stood, when that path names a program and the
// block reads back with the program line's Eatmem; so the user's lines run in their order.
// Eatmem and its size come from the program line ("loadfix -<size>", no part of the path), close
// on exit from an exit line below it, so the block is written from the text alone, whatever an
// earlier file left in the controls, and that exit line stays where it stands. Anything else gets
// an empty block at the end, Eatmem and close on exit off, and leaves the program path as it was.
// A text that has a start marker already is parsed instead; the result is the parse's.
bool buildProgramSection(EditorText& autoexec, ProgramControls& controls, MountList& mounts);

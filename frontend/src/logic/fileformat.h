// The two file formats: a command file is the REXX header text, the settings text, the autoexec
// text and the end line "#end */"; a settings file is the settings text and the autoexec text.
// Splitting takes a file's lines and builds each text; composing takes the editors' whole texts
// (CR LF breaks) and gives the file's content with LF breaks, as a text stream takes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filelines.h"

// The longest line the REXX interpreter runs, in a comment or out: a longer one fails the whole file.
inline constexpr std::size_t kLongestCommandFileLine = 100000;  // bytes, without the line end

// A file's texts as an editor holds them: every line followed by CR LF. The lines after a command
// file's end line are kept apart: no editor shows them, and a save writes them back after it.
struct FileTexts {
    std::string header, settings, autoexec, afterEndLine;
};

// Whether the file is one to split: a command file needs the marker "KAVRUN_CONF" in a line, a
// settings file a line that opens "[sdl]" (sectionline.h), found at the line's start; letter case
// is ignored. The settings scan reads line by line: a line over kLongestLine is LineTooLong.
FileScan scanCommandFile(const std::string& path);
FileScan scanSettingsFile(const std::string& path);

// Takes a file's lines, in order, into the texts.
class FileSplit {
public:
    virtual ~FileSplit() = default;
    virtual void add(std::string_view line) = 0;
    FileTexts& texts() { return texts_; }

protected:
    // The line right after "[autoexec]" joins the settings text when the file's kind keeps it
    // there, unless it holds a section marker (sectionmarkers.h): that line is the autoexec text's.
    void addLineAfterAutoexec(std::string_view line, bool keptAsSetting);

    FileTexts texts_;
};

// The marker line from `from` on: the first line that begins with "KAVRUN_CONF", as the loader
// finds it, or, when none does, the first that holds it; letter case ignored. Nothing without one.
std::optional<std::size_t> markerLine(const std::vector<std::string>& lines, std::size_t from = 0);

// The header runs through the marker line and one line more: the marker line is the first line
// that begins with "KAVRUN_CONF" when the scan found one there, as the loader finds it, else the
// first that holds it. The settings text runs on through the first line that opens "[autoexec]"
// (sectionline.h) and one line more, unless that line holds a section marker; the autoexec text to
// the end line. The end line (one holding "#end */", after the marker line) joins no text; every
// line after it goes to afterEndLine. Letter case is ignored throughout.
class CommandFileSplit : public FileSplit {
public:
    explicit CommandFileSplit(bool markerBeginsALine);
    void add(std::string_view line) override;
    // The header has all its lines: a line added now belongs to another text.
    bool headerWhole() const { return part_ != Part::header && part_ != Part::headerLast; }

private:
    enum class Part { header, headerLast, settings, settingsLast, autoexec, afterEnd };
    bool markerBeginsALine_;
    Part part_ = Part::header;
};

// The settings text runs through the first line that opens "[autoexec]"; the line after that joins it
// only when it begins with '#' and holds no section marker; the rest of the file, every line to its
// end, is the autoexec text. The header stays empty.
class SettingsFileSplit : public FileSplit {
public:
    void add(std::string_view line) override;

private:
    enum class Part { settings, afterSection, autoexec };
    Part part_ = Part::settings;
};

// Whether a loaded autoexec text brings its own sections, or they are to be built.
bool holdsMountSection(std::string_view autoexec);
bool holdsProgramSection(std::string_view autoexec);

// Each text's line breaks become line feeds (a lone carriage return breaks a line too) and it ends
// with a line feed; an empty text gives no line. The lines after the end line follow it as
// they are, none when there are none. A settings text without a line that opens "[autoexec]"
// gets one after it when the autoexec text is not empty, in either kind of file: the emulator
// runs only what stands in that section, and a load finds the autoexec text only below it.
std::string composeCommandFile(const FileTexts& texts);
std::string composeSettingsFile(const std::string& settings, const std::string& autoexec);

// The message that refuses a command-file save, or nothing when the texts make a sound file. The
// lines are checked as the file holds them: the header needs a line beginning with "KAVRUN_CONF"
// and exactly one line after it (the loader copies that line as the emulator's first); the
// settings and autoexec texts, which the file holds inside a REXX comment, can hold no "/*" or
// "*/"; no text can hold a Ctrl-Z (a reader ends the file there) nor a NUL (REXX stops there too);
// no line can be longer than kLongestCommandFileLine, nor the file, CR LF line ends counted,
// larger than kMaxCommandFileBytes. The lines after the end line count only for the size: they
// are written back as they were read, and no editor could change them.
std::optional<std::string> commandFileRefusal(const FileTexts& texts);

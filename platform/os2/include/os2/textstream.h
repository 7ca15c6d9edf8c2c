// Text-mode files: CR LF on disk, LF in memory; how lines break and end depends on the reader.
#pragma once

#include "os2/regularfile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace os2 {

struct TextLine {
    std::string text;     // without its line end
    bool ended = false;   // its line end followed it in the file
};

// How lines break and where the text ends. runTime: a line feed ends a line and a carriage return
// right before it is dropped; the first Ctrl-Z (0x1A) ends the text. editor: CR LF, a line feed or
// a lone carriage return ends a line; a Ctrl-Z is an ordinary byte, and only one that is the
// file's last byte is dropped.
enum class TextMode { runTime, editor };

// Reads a text file line by line, as its mode says. Other bytes, NUL included, stay. Only a
// regular file opens: a FIFO, a device or a folder is refused at once, never waited on.
class TextReader {
public:
    explicit TextReader(const std::filesystem::path& path, TextMode mode = TextMode::runTime);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    // The next line whole, whatever its length. False at the end of the text or on a read
    // error (see failed()).
    bool readLine(TextLine& line);
    // The next at most `limit` (at least 2) bytes of the current line; `ended` is set on the
    // part that reaches the line's end. Memory stays bounded whatever the lines' lengths.
    bool readPart(TextLine& part, std::size_t limit);
    bool failed() const { return failed_; }
    // True once a Ctrl-Z has ended the text (runTime) with more bytes of the file after it.
    bool bytesFollowText() const { return bytesFollowText_; }
    // Why the file did not open or a read failed: an errno value, kNotRegularFile, or 0.
    int error() const { return error_; }

private:
    bool fill();
    const char* lineStop(const char* from, const char* to) const;
    bool skipFeedAfterReturn();
    void endAtCtrlZ(const char* at);

    RegularFile file_;
    TextMode mode_;
    std::uintmax_t left_ = UINTMAX_MAX;  // bytes still to read: the text's end
    bool feedMayFollow_ = false;         // the last line ended at a carriage return: skip a LF next
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    int error_ = 0;
    bool bytesFollowText_ = false;
};

// The reason for an error() in words: the system's text, or "not a regular file".
std::string errorText(int error);

// The text as a text-mode file holds it: every LF as CR LF.
std::string textFileBytes(std::string_view text);

class PrivateFile;

// Writes a text file into a new private file beside the target and renames it into place on
// commit(), so a link or a file planted under the target's name is replaced, never written
// through, and a half-written file never appears under that name. Every LF goes out as CR LF.
class TextFileWriter {
public:
    explicit TextFileWriter(std::filesystem::path target);
    ~TextFileWriter();   // drops the private file unless committed
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool isOpen() const;
    void write(std::string_view text);
    void writeLine(const TextLine& line);
    // Flushes, closes and renames into place; false on any write, close or rename error.
    bool commit();
    // Why opening or committing failed: an errno value, or 0.
    int error() const;
    // The private file while the writer is open, for clean-up that cannot wait for the
    // destructor (a signal handler).
    const std::string& temporaryPath() const;

private:
    void flush();

    std::unique_ptr<PrivateFile> file_;
    std::string pending_;
};

}  // namespace os2

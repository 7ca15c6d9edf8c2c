// Text-mode files: CR LF on disk, LF in memory, Ctrl-Z ends the text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace os2 {

struct TextLine {
    std::string text;     // without its line end
    bool ended = false;   // a line feed followed it in the file
};

// Reads a text file line by line, each line whole whatever its length. A carriage return right
// before a line feed is dropped; a Ctrl-Z (0x1A) ends the text. Other bytes, NUL included, stay.
class TextReader {
public:
    explicit TextReader(const std::filesystem::path& path);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False at the end of the text or on a read error (see failed()).
    bool readLine(TextLine& line);
    bool failed() const { return failed_; }
    // A line longer than maxLength ends the reading: readLine returns false and tooLong() holds,
    // so a binary picked by mistake is never held as one huge line. Unlimited until set.
    void limitLineLength(std::size_t maxLength) { lineLimit_ = maxLength; }
    bool tooLong() const { return tooLong_; }

private:
    bool fill();

    int fd_ = -1;
    std::size_t lineLimit_ = std::string::npos;
    bool tooLong_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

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

private:
    void flush();

    std::unique_ptr<PrivateFile> file_;
    std::string pending_;
};

}  // namespace os2

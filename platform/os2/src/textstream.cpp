#include "os2/textstream.h"

#include "privatefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os2 {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;  // the most read at once; a small file gets less
constexpr char kCtrlZ = '\x1A';

const char* firstOf(char c, const char* from, const char* to) {
    const char* found = static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
    return found ? found : to;
}

void appendTextFileBytes(std::string& bytes, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        bytes.append(text.data() + start, stop - start);
        if (lf == std::string_view::npos) break;
        bytes.append("\r\n");
        start = lf + 1;
    }
}

}  // namespace

TextReader::TextReader(const std::filesystem::path& path, TextMode mode) : file_(path), mode_(mode) {
    error_ = file_.error();
    if (!file_.isOpen()) return;
    bufferSize_ = static_cast<std::size_t>(std::min<std::uintmax_t>(kBufferSize, file_.size() + 1));
    buffer_.reset(new char[bufferSize_]);
    char last = 0;
    if (mode_ == TextMode::editor && file_.size() > 0 && file_.readAt(&last, 1, file_.size() - 1) == 1 &&
        last == kCtrlZ)
        left_ = file_.size() - 1;
}

TextReader::~TextReader() = default;

// The first byte in [from, to) that ends the line or the text, or to.
const char* TextReader::lineStop(const char* from, const char* to) const {
    const char* end = firstOf('\n', from, to);
    return firstOf(mode_ == TextMode::editor ? '\r' : kCtrlZ, from, end);
}

bool TextReader::fill() {
    if (atEnd_ || !file_.isOpen()) return false;
    begin_ = end_ = 0;
    ssize_t got = left_ == 0 ? 0 : file_.read(buffer_.get(), std::min<std::uintmax_t>(bufferSize_, left_));
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0;
        if (failed_) error_ = errno;
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    left_ -= static_cast<std::uintmax_t>(got);
    return true;
}

// A line feed right after the carriage return that ended a line belongs to that line's end. False
// at the end of the text.
bool TextReader::skipFeedAfterReturn() {
    if (begin_ == end_ && !fill()) return false;
    if (feedMayFollow_ && buffer_[begin_] == '\n') ++begin_;
    feedMayFollow_ = false;
    return true;
}

// One byte past the Ctrl-Z tells whether the file goes on; a read that fails there fails the text.
void TextReader::endAtCtrlZ(const char* at) {
    atEnd_ = true;
    char next = 0;
    const ssize_t got = at + 1 < buffer_.get() + end_ ? 1 : file_.read(&next, 1);
    bytesFollowText_ = got > 0;
    if (got < 0) {
        failed_ = true;
        error_ = errno;
    }
    begin_ = end_;
}

bool TextReader::readLine(TextLine& line) { return readPart(line, std::string::npos); }

bool TextReader::readPart(TextLine& part, std::size_t limit) {
    part.text.clear();
    part.ended = false;
    bool gotAny = false;
    while (part.text.size() < limit) {
        if (!skipFeedAfterReturn() || (begin_ == end_ && !fill())) return gotAny && !failed_;
        const char* from = buffer_.get() + begin_;
        const char* to = from + std::min(end_ - begin_, limit - part.text.size());
        const char* stop = lineStop(from, to);
        part.text.append(from, stop);
        gotAny = true;
        begin_ = static_cast<std::size_t>(stop - buffer_.get());
        if (stop == to) continue;
        if (*stop == kCtrlZ) {
            endAtCtrlZ(stop);
            return !part.text.empty();
        }
        ++begin_;
        part.ended = true;
        feedMayFollow_ = *stop == '\r';
        if (!part.text.empty() && part.text.back() == '\r') part.text.pop_back();
        return true;
    }
    // Cut at the limit: a CR there may be the first half of a CR LF, so it starts the next part.
    // It came from the buffer as it is now, since each fill adds at least one byte.
    if (part.text.size() > 1 && part.text.back() == '\r') {
        part.text.pop_back();
        --begin_;
    }
    return true;
}

std::string textFileBytes(std::string_view text) {
    std::string bytes;
    appendTextFileBytes(bytes, text);
    return bytes;
}

std::string errorText(int error) {
    return error == kNotRegularFile ? "not a regular file" : std::strerror(error);
}

TextFileWriter::TextFileWriter(std::filesystem::path target)
    : file_(std::make_unique<PrivateFile>(target)) {
    if (file_->isOpen()) pending_.reserve(kBufferSize);
}

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::isOpen() const { return file_->isOpen(); }

int TextFileWriter::error() const { return file_->error(); }

const std::string& TextFileWriter::temporaryPath() const { return file_->temporaryPath(); }

void TextFileWriter::flush() {
    file_->write(pending_);
    pending_.clear();
}

void TextFileWriter::write(std::string_view text) {
    if (!isOpen()) return;
    appendTextFileBytes(pending_, text);
    if (pending_.size() >= kBufferSize) flush();
}

void TextFileWriter::writeLine(const TextLine& line) {
    write(line.text);
    if (line.ended) write("\n");
}

bool TextFileWriter::commit() {
    flush();
    return file_->commit();
}

}  // namespace os2

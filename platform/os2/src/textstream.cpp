#include "os2/textstream.h"

#include "privatefile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace os2 {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;
constexpr char kCtrlZ = '\x1A';

// The first line feed or Ctrl-Z in [from, to), or to.
const char* lineStop(const char* from, const char* to) {
    auto size = static_cast<std::size_t>(to - from);
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', size));
    const char* end = lf ? lf : to;
    const char* ctrlZ = static_cast<const char*>(std::memchr(from, kCtrlZ, static_cast<std::size_t>(end - from)));
    return ctrlZ ? ctrlZ : end;
}

ssize_t readRetrying(int fd, char* into, std::size_t size) {
    ssize_t got;
    do got = ::read(fd, into, size);
    while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

TextReader::TextReader(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), buffer_(new char[kBufferSize]) {}

TextReader::~TextReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextReader::fill() {
    if (atEnd_ || fd_ < 0) return false;
    begin_ = end_ = 0;
    ssize_t got = readRetrying(fd_, buffer_.get(), kBufferSize);
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0;
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    return true;
}

bool TextReader::readLine(TextLine& line) {
    line.text.clear();
    line.ended = false;
    bool gotAny = false;
    for (;;) {
        if (begin_ == end_ && !fill()) return gotAny && !failed_;
        const char* from = buffer_.get() + begin_;
        const char* to = buffer_.get() + end_;
        const char* stop = lineStop(from, to);
        line.text.append(from, stop);
        if (line.text.size() > lineLimit_) {
            tooLong_ = atEnd_ = true;
            begin_ = end_;
            line.text.clear();
            return false;
        }
        gotAny = true;
        begin_ = static_cast<std::size_t>(stop - buffer_.get());
        if (stop == to) continue;
        if (*stop == kCtrlZ) {
            atEnd_ = true;
            begin_ = end_;
            return !line.text.empty();
        }
        ++begin_;
        line.ended = true;
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        return true;
    }
}

TextFileWriter::TextFileWriter(std::filesystem::path target)
    : file_(std::make_unique<PrivateFile>(target)) {
    if (file_->isOpen()) pending_.reserve(kBufferSize);
}

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::isOpen() const { return file_->isOpen(); }

void TextFileWriter::flush() {
    file_->write(pending_);
    pending_.clear();
}

void TextFileWriter::write(std::string_view text) {
    if (!isOpen()) return;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        pending_.append(text.data() + start, stop - start);
        if (lf == std::string_view::npos) break;
        pending_.append("\r\n");
        start = lf + 1;
    }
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

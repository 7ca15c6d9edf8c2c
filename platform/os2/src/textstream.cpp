#include "os2/textstream.h"

#include "privatefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os2 {

namespace {

constexpr std::size_t kBufferSize = 1 << 18;  // the most read at once; a small file gets less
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

// O_NONBLOCK keeps open() from waiting on a FIFO without a writer or on a device; the check
// is made on the descriptor, so the file checked is the file read.
TextReader::TextReader(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error_ = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error_ = kNotRegularFile;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error_ = errno;
    } else {
        fd_ = fd;
        bufferSize_ = std::min(kBufferSize, static_cast<std::size_t>(info.st_size) + 1);
        buffer_.reset(new char[bufferSize_]);
        return;
    }
    if (fd >= 0) ::close(fd);
}

TextReader::~TextReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextReader::fill() {
    if (atEnd_ || fd_ < 0) return false;
    begin_ = end_ = 0;
    ssize_t got = readRetrying(fd_, buffer_.get(), bufferSize_);
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0;
        if (failed_) error_ = errno;
        return false;
    }
    end_ = static_cast<std::size_t>(got);
    return true;
}

bool TextReader::readLine(TextLine& line) { return readPart(line, std::string::npos); }

bool TextReader::readPart(TextLine& part, std::size_t limit) {
    part.text.clear();
    part.ended = false;
    bool gotAny = false;
    while (part.text.size() < limit) {
        if (begin_ == end_ && !fill()) return gotAny && !failed_;
        const char* from = buffer_.get() + begin_;
        const char* to = from + std::min(end_ - begin_, limit - part.text.size());
        const char* stop = lineStop(from, to);
        part.text.append(from, stop);
        gotAny = true;
        begin_ = static_cast<std::size_t>(stop - buffer_.get());
        if (stop == to) continue;
        if (*stop == kCtrlZ) {
            atEnd_ = true;
            begin_ = end_;
            return !part.text.empty();
        }
        ++begin_;
        part.ended = true;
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

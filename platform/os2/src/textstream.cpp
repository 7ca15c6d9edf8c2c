#include "os2/textstream.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace os2 {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kCtrlZ = '\x1A';
}  // namespace

TextReader::TextReader(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "rb")), buffer_(new char[kBufferSize]) {}

TextReader::~TextReader() {
    if (file_) std::fclose(file_);
}

bool TextReader::fill() {
    if (atEnd_ || !file_) return false;
    begin_ = 0;
    end_ = std::fread(buffer_.get(), 1, kBufferSize, file_);
    if (end_ == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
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
        const char* stop = std::find_if(from, to, [](char c) { return c == '\n' || c == kCtrlZ; });
        line.text.append(from, stop);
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

TextFileWriter::TextFileWriter(std::filesystem::path target) : target_(std::move(target)) {
    std::filesystem::path pattern = target_;
    pattern += ".XXXXXX";
    std::string name = pattern.string();
    int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(name.c_str());
        return;
    }
    temporaryName_ = std::move(name);
}

TextFileWriter::~TextFileWriter() { abandon(); }

void TextFileWriter::abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(temporaryName_.c_str());
}

void TextFileWriter::write(std::string_view text) {
    if (!file_ || failed_) return;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t stop = lf == std::string_view::npos ? text.size() : lf;
        if (std::fwrite(text.data() + start, 1, stop - start, file_) != stop - start) failed_ = true;
        if (lf == std::string_view::npos) break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2) failed_ = true;
        start = lf + 1;
    }
}

void TextFileWriter::writeLine(const TextLine& line) {
    write(line.text);
    if (line.ended) write("\n");
}

bool TextFileWriter::commit() {
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok && std::rename(temporaryName_.c_str(), target_.c_str()) == 0) return true;
    ::unlink(temporaryName_.c_str());
    return false;
}

}  // namespace os2

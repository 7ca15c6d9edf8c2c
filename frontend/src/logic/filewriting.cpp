/*
 * Writes content whole through the os2 layer: user files are replaced at once, shared files are
 * streamed and then committed.
 */
#include "filewriting.h"

#include "os2/textstream.h"

os2::WriteResult writeUserFile(const std::string& path, const std::string& content) {
    return os2::replaceUserFile(path, os2::textFileBytes(content));
}

os2::WriteResult writeSharedFile(const std::string& path, const std::string& content) {
    os2::TextFileWriter out(path);
    if (!out.isOpen()) return {out.error()};
    out.write(content);
    return {out.commit() ? 0 : out.error()};
}

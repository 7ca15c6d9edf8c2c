#include "filewriting.h"

#include "os2/textstream.h"
#include "os2/userfile.h"

bool writeUserFile(const std::string& path, const std::string& content) {
    return os2::replaceUserFile(path, os2::textFileBytes(content));
}

bool writeSharedFile(const std::string& path, const std::string& content) {
    os2::TextFileWriter out(path);
    if (!out.isOpen()) return false;
    out.write(content);
    return out.commit();
}

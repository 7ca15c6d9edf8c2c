#include "icons.h"

#include "filenames.h"
#include "os2/copy.h"

std::string iconBeside(const std::string& commandFile) { return baseName(commandFile) + ".ico"; }

void copyIconBeside(const std::string& iconFile, const std::string& commandFile) {
    const std::string target = iconBeside(commandFile);
    if (isSameFile(iconFile, target)) return;
    DosCopy(iconFile, target, DCPY_EXISTING);
}

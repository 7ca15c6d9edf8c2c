// Icons from icon files, for icon controls.
#pragma once

#include <string_view>

using HPOINTER = unsigned long;

// Loads the icon of a Windows icon file (.ico: BMP images of 1, 4, 8, 24 or 32 bits with their
// mask, or PNG images) or of an OS/2 icon file (a single icon, "IC" or "CI", or an array of
// them, "BA"), taking the image nearest the 32-pixel icon size, and stores it in the icon
// store (ocl/iconstore.h). Returns its handle, or 0 for a missing, unreadable or damaged file
// and for any other kind of file. The second argument (a private copy) changes nothing here.
HPOINTER WinLoadFileIcon(std::string_view fileName, bool privateCopy);

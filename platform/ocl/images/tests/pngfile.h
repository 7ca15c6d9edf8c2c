// Writes pictures as PNG files, for tests that leave something to look at.
#pragma once

#include "ocl/rgbaimage.h"

#include <filesystem>

// Raises std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, const RgbaImage& image);

/*
 * Writes an RgbaImage as an 8-bit RGBA, non-interlaced PNG through libpng, one row at a time. It
 * raises std::runtime_error when the file cannot be opened, libpng cannot start, or writing fails.
 */
#include "pngfile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

void writePng(const std::filesystem::path& path, const RgbaImage& image) {
    // The unique_ptr with fclose closes the file on every exit, the throws included.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot create " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // When png is null, info stays null too, so the one check below covers both failures.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    // libpng reports errors by a longjmp back here. setjmp then returns nonzero, so the structs
    // are freed before throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng reads width x 4 bytes starting from the row's first pixel.
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.at(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

/*
 * Saves and loads pictures through libpng, keeping them in memory as tightly packed RGBA bytes.
 * The writer and the reader share one error path: a libpng failure jumps back to the setjmp line,
 * which frees the PNG structures and reports failure. The reader asks libpng to convert the
 * formats it meets to four bytes per pixel before it sizes its buffer.
 */
#include "platform/display/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace display {

uint32_t Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // The cast comes first so that the product is computed in size_t. In a picture 2 wide, pixel
  // (1,1) starts at byte (1 * 2 + 1) * 4 = 12.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool WritePng(const std::string& path, const Pixels& pixels) {
  // Checked before fopen, because mode "wb" would already have emptied an existing file.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return false;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 on the first pass; a later libpng error lands here again with a non-zero
  // value.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f.get());
  // Screenshots are read back far more often than they are stored: fast over small.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&pixels.rgba[static_cast<size_t>(y) * pixels.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // FileCloser drops the result of fclose, so buffered bytes that cannot be written have to be
  // noticed here.
  return std::fflush(f.get()) == 0;
}

std::optional<Pixels> ReadPng(const std::string& path) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  png_byte sig[8];
  if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Declared before the jump point, so an error inside libpng still frees them.
  Pixels out;
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return std::nullopt;
  }
  png_init_io(png, f.get());
  // The signature check already consumed these 8 bytes, so libpng must not expect them again.
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  // Everything becomes 8-bit RGBA.
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Fills in opaque alpha only where neither the colour type nor a tRNS chunk supplies it. Plain
  // grey goes from 1 to 3 channels above and gets its fourth here.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below are spaced w * 4 bytes apart, so any other row size would write outside
  // its row.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  rows.resize(h);
  // The pointers lead into out.rgba, which must not be resized from here on.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &out.rgba[static_cast<size_t>(y) * w * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

}  // namespace display

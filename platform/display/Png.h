#pragma once
// PNG files as 8-bit RGBA pixels, rows top first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace display {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  // Top-left origin; (0,0,0,0) outside the picture.
  uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

bool WritePng(const std::string& path, const Pixels& pixels);
// Nothing for a missing, damaged or oversized file (each dimension at most
// kMaxPictureSide).
std::optional<Pixels> ReadPng(const std::string& path);
inline constexpr int kMaxPictureSide = 8192;

}  // namespace display

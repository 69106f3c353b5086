#pragma once
// Screenshots read back as pixels, in the UI's coordinates (origin bottom left).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/display/Display.h"
#include "platform/display/Png.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace displaytest {

// Writes the current frame through the PNG file and reads it back.
inline display::Pixels Shoot(const std::filesystem::path& file) {
  EXPECT_TRUE(display::Display::SaveScreenshot(file.string()));
  auto px = display::ReadPng(file.string());
  EXPECT_TRUE(px.has_value()) << file;
  return px ? *px : display::Pixels{};
}

// The pixel under a UI screen point.
inline uint32_t At(const display::Pixels& px, glm::vec2 ui) {
  return px.At(static_cast<int>(ui.x), px.height - 1 - static_cast<int>(ui.y));
}

inline bool OneColour(const display::Pixels& px) {
  for (size_t i = 4; i + 3 < px.rgba.size(); i += 4)
    if (std::memcmp(&px.rgba[i], &px.rgba[0], 4) != 0) return false;
  return true;
}

}  // namespace displaytest

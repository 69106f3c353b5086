/*
 * Picks the camera configuration for a screen by turning its height to width ratio into a text key
 * and looking that key up in the loaded list. The lookup falls back step by step, so callers get a
 * usable value even from an empty asset.
 */
#include "home/shell/EnvironmentConfigSO.h"

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Screen.h"

namespace {

// Each bound sits slightly under the true ratio to absorb rounding: 16/9 is 1.778 and its bound is
// 1.76. Rows must stay in descending order, or a wide bound would swallow the narrower ones after
// it.
struct ShapeRow {
  double atLeast;
  const char* key;
};
// First match wins; everything below the last row, landscape included, is "4x3".
constexpr std::array<ShapeRow, 11> kShapes{{
    {2.2, "20x9"},
    {2.15, "19.5x9"},
    {2.1, "19x9"},
    {2.07, "18.7x9"},
    {2.04, "18.5x9"},
    {1.99, "18x9"},
    {1.89, "19x10"},
    {1.76, "16x9"},
    {1.65, "5x3"},
    {1.59, "16x10"},
    {1.49, "3x2"},
}};

AspectRatio BuiltIn() {
  AspectRatio a;
  a.zoom = {5.0f, 5.6f};
  a.homeCameraPos = {0.0f, 1.0f, -10.0f};
  a.selectionCameraPos = {0.0f, 1.2f, -8.0f};
  return a;
}

}  // namespace

// A 1080 by 2400 screen gives 2.22 and "20x9"; 1080 by 1920 gives 1.78 and "16x9".
std::string EnvironmentConfigSO::AspectRatioKey(float heightOverWidth) {
  // The ratio is a float; the table's bounds are compared in double.
  const double r = heightOverWidth;
  for (const ShapeRow& row : kShapes)
    if (r >= row.atLeast) return row.key;
  return "4x3";
}

std::string EnvironmentConfigSO::AspectRatioKey(int width, int height) {
  // Keeps a screen without a width yet from dividing by zero.
  if (width <= 0) return "4x3";
  return AspectRatioKey(static_cast<float>(height) / static_cast<float>(width));
}

std::string EnvironmentConfigSO::GetScreenAspectRatio() {
  return AspectRatioKey(ui::Screen::width(), ui::Screen::height());
}

const AspectRatio* EnvironmentConfigSO::GetAspectRatioConfig(const std::string& key) const {
  for (const AspectRatio& a : aspectRatioConfigList)
    if (a.aspectRatio == key) return &a;
  return nullptr;
}

// Returns a copy, so the caller need not keep the asset alive.
AspectRatio EnvironmentConfigSO::ConfigFor(const std::string& key) const {
  if (const AspectRatio* exact = GetAspectRatioConfig(key)) return *exact;
  if (const AspectRatio* fallback = GetAspectRatioConfig(kFallbackKey)) {
    engine::Log::Warning(
        fmt::format("[EnvironmentController] No camera configuration for {0}: {1} is used", key, kFallbackKey));
    return *fallback;
  }
  if (!aspectRatioConfigList.empty()) {
    engine::Log::Warning(fmt::format("[EnvironmentController] No camera configuration for {0} nor {1}: {2} is used",
                                     key, kFallbackKey, aspectRatioConfigList.front().aspectRatio));
    return aspectRatioConfigList.front();
  }
  engine::Log::Warning(
      fmt::format("[EnvironmentController] No camera configurations at all: built-in {0} is used", kFallbackKey));
  return BuiltIn();
}

// Never returns null; the empty asset leads ConfigFor to its built-in values.
std::shared_ptr<const EnvironmentConfigSO> EnvironmentConfigSO::LoadFromResources() {
  auto config = storage::Resources::Load<EnvironmentConfigSO>("assets/EnvironmentConfig");
  if (!config) {
    engine::Log::Error("[EnvironmentController] assets/EnvironmentConfig is missing or unreadable");
    return std::make_shared<const EnvironmentConfigSO>();
  }
  return config;
}

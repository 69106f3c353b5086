#pragma once
// Fonts are names here: the engine's font services answer which font names
// the device has and make a dynamic font of a name at a size. Nothing is
// rasterised headless; a renderer would.
#include <optional>
#include <string>
#include <vector>

namespace ZNT::Localization {

struct Font {
  std::string name;
  int size = 0;  // 0 for a font of the application's resources
  bool operator==(const Font&) const = default;
};

class FontServices {
 public:
  // The engine's built-in font that text falls back to.
  static constexpr const char* kBuiltinFont = "Arial.ttf";

  // Names of the fonts installed on the device (empty headless unless set).
  static const std::vector<std::string>& GetOSInstalledFontNames();
  static void SetOSInstalledFontNames(std::vector<std::string> names);
  // A dynamic font from an installed font; none when the name is not installed.
  static std::optional<Font> CreateDynamicFontFromOSFont(const std::string& name, int size);
};

}  // namespace ZNT::Localization

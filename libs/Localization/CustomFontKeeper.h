#pragma once
// Font keepers supply fonts that the plain font mechanism cannot handle. The
// settings name keeper types; the registry makes them by that name.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "libs/Localization/Font.h"

namespace ZNT::Localization::Support {

class CustomFontKeeper {
 public:
  virtual ~CustomFontKeeper() = default;
  virtual std::string Name() const = 0;
  virtual void LoadFont(const std::string& path) = 0;
  virtual void UnloadAllFonts() = 0;

  using Factory = std::function<std::unique_ptr<CustomFontKeeper>()>;
  static void RegisterType(const std::string& typeName, Factory factory);
  // Nullptr when no type has that name.
  static std::unique_ptr<CustomFontKeeper> Create(const std::string& typeName);
};

class RichTextFontKeeper : public CustomFontKeeper {
 public:
  static constexpr const char* NameKey = "richtext";
  static constexpr const char* TypeName = "ZNT.Localization.Support.RichTextFontKeeper";

  std::string Name() const override { return NameKey; }
  // The rich-text font asset at that resource path; empty when missing.
  void LoadFont(const std::string& path) override;
  // Unloads the asset; the field keeps its value.
  void UnloadAllFonts() override;

  std::optional<Font> font;

 private:
  std::string loadedPath_;
};

}  // namespace ZNT::Localization::Support

#pragma once
// Shared materials that draw with the current font's texture.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace ZNT::Localization {

struct FontMaterial {
  std::string name;
  std::string mainTexture;
  PET_JSON(name, mainTexture)
};

struct LocalizationFontMaterials {
  // An empty slot is a material the designer removed.
  std::vector<std::optional<FontMaterial>> materials;
  PET_JSON(materials)

  void SetFontTexture(const std::string& texture);
};

}  // namespace ZNT::Localization

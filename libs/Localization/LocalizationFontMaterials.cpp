#include "libs/Localization/LocalizationFontMaterials.h"

#include "platform/engine/Log.h"

namespace ZNT::Localization {

void LocalizationFontMaterials::SetFontTexture(const std::string& texture) {
  for (size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i]) {
      engine::Log::Warning("[LocalizationFontMaterials] Missing material at: " + std::to_string(i));
      continue;
    }
    materials[i]->mainTexture = texture;
  }
}

}  // namespace ZNT::Localization

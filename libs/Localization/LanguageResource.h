#pragma once
// One language's strings and fonts, read from "Languages/langres-<resource id>".
#include <string>
#include <vector>

#include "libs/Localization/LocalizedText.h"
#include "platform/json/JsonRecord.h"

namespace ZNT::Localization {

struct LanguageResource {
  struct CustomFontName {
    std::string keeperName;
    std::string fontName;
    PET_JSON(keeperName, fontName)
  };

  std::string fontName;
  std::vector<CustomFontName> customFontNames;
  std::vector<LocalizedText> localizedStrings;
  PET_JSON(fontName, customFontNames, localizedStrings)

  // The asset's own name ("langres-en"); set by the loader, not serialised.
  std::string name;
};

}  // namespace ZNT::Localization

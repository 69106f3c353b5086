#pragma once
#include <string>

#include "platform/json/JsonRecord.h"

namespace ZNT::Localization {

// One entry of a language resource.
struct LocalizedText {
  std::string id;
  std::string text;
  // Labels scale their reference font size by this for the entry.
  float sizeMod = 1.0f;
  PET_JSON(id, text, sizeMod)
};

}  // namespace ZNT::Localization

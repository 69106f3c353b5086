#pragma once
// One placement of the ads settings: an id, a type and free-form extras.
#include <string>
#include <vector>

#include "libs/Ads/AdType.h"
#include "platform/json/JsonRecord.h"

namespace ZNT::Ads {

struct KvPString {
  std::string Key;
  std::string Value;
  PET_JSON(Key, Value)
};

// "TextAsset" only helps editing the settings; the text itself is in Text.
struct KvPTextAsset {
  std::string Key;
  std::string Text;
  PET_JSON(Key, Text)
};

class AdMetadata {
 public:
  AdMetadata() = default;
  AdMetadata(std::string id_, AdType type_) : id(std::move(id_)), type(type_) {}

  std::string id;
  AdType type = AdType::Interstitial;
  std::vector<KvPString> extrasString;
  std::vector<KvPTextAsset> extrasTextAsset;

  const std::string& Id() const { return id; }
  AdType Type() const { return type; }
  const std::vector<KvPString>& ExtrasString() const { return extrasString; }
  const std::vector<KvPTextAsset>& ExtrasTextAsset() const { return extrasTextAsset; }

  PET_JSON(id, type, extrasString, extrasTextAsset)
};

}  // namespace ZNT::Ads

#pragma once
// The ads settings: which client serves the ads and the placements. Shipped
// as "AdsSettings.settings" and refreshed at start-up from its remote document.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/Ads/AdMetadata.h"
#include "libs/ZNT/JsonRemoteSettings.h"

namespace ZNT::Ads {

class AdsSettings : public ZNT::SettingsOf<AdsSettings, ZNT::JsonRemoteSettings> {
 public:
  static constexpr const char* kTypeName = "AdsSettings";
  // The remote document carries scripts that run on the device: anything
  // larger than this is refused unread.
  static constexpr size_t kMaxRemoteDocumentBytes = 256 * 1024;

  std::string AdClientId = "Mock";
  std::vector<AdMetadata> Ads;

  // The first placement of that id (ordinal), or none.
  const AdMetadata* operator[](std::string_view id) const;
  bool TryGet(std::string_view id, const AdMetadata*& placement) const;

  // A document may move the settings only to another http(s) address; any
  // other address is ignored with one log line and the rest still applies.
  bool OverwriteFrom(const nlohmann::ordered_json& value) override;
  // The base fetch, with the document capped at kMaxRemoteDocumentBytes.
  engine::Routine LoadFromRemoteRoutine(std::function<void(bool)> onEnd) override;

  PET_JSON(remoteJsonUrl, AdClientId, Ads)

 private:
  static engine::Routine FetchCapped(std::shared_ptr<AdsSettings> self, std::function<void(bool)> onEnd);
};

// Whether a settings address may be used: http:// or https:// and a host.
bool IsHttpAddress(std::string_view url);

}  // namespace ZNT::Ads

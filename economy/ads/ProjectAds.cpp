/*
 * Maps each fixed placement id to its record in the ad settings. If the settings or the id are
 * missing the answer is null, which AdManager treats as not ready and Is treats as no match.
 */
#include "economy/ads/ProjectAds.h"

#include "libs/Ads/AdSystem.h"

namespace ZNT::Ads {
namespace {
const AdMetadata* Find(const char* id) {
  auto settings = AdSystem::Settings();
  return settings ? (*settings)[id] : nullptr;
}
}  // namespace

const AdMetadata* ProjectAds::Entry() { return Find("Entry"); }
const AdMetadata* ProjectAds::OnRoomChange() { return Find("OnRoomChange"); }
const AdMetadata* ProjectAds::OnMinigameFinished() { return Find("OnMinigameFinished"); }
const AdMetadata* ProjectAds::OnItemPurchase() { return Find("OnItemPurchase"); }
const AdMetadata* ProjectAds::OnMinigameRetry() { return Find("OnMinigameRetry"); }
const AdMetadata* ProjectAds::OnMinigamePowerup() { return Find("OnMinigamePowerup"); }
const AdMetadata* ProjectAds::OnEggSpeedup() { return Find("OnEggSpeedup"); }

}  // namespace ZNT::Ads

#pragma once
// The game's seven placements, looked up by id in the current ads settings
// at every call (none when the settings lack one).
#include "libs/Ads/AdMetadata.h"

namespace ZNT::Ads {

class ProjectAds {
 public:
  static const AdMetadata* Entry();               // Interstitial
  static const AdMetadata* OnRoomChange();        // Interstitial
  static const AdMetadata* OnMinigameFinished();  // Interstitial
  static const AdMetadata* OnItemPurchase();      // Rewarded
  static const AdMetadata* OnMinigameRetry();     // Rewarded
  static const AdMetadata* OnMinigamePowerup();   // Rewarded
  static const AdMetadata* OnEggSpeedup();        // Rewarded

  // Whether `placement` is the record `which` answers (the same id).
  static bool Is(const AdMetadata& placement, const AdMetadata* which) { return which && which->id == placement.id; }
};

}  // namespace ZNT::Ads

#pragma once
#include <optional>

namespace ZNT::Ads {

// What a client's initialisation learns about the player.
struct TargetingData {
  int UserAge = 0;  // 0: not given
  std::optional<bool> IsUnderAgeOfConsent;
  std::optional<bool> TagForChildDirectedTreatment;
  // The player allowed ads targeted at them. Without it the networks are told
  // to serve only non-personalised ads.
  bool HasAdTargetingConsent = false;
};

}  // namespace ZNT::Ads

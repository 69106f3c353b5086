#pragma once
#include <optional>

namespace ZNT::Ads {

// What a client's initialisation learns about the player.
struct TargetingData {
  int UserAge = 0;  // 0: not given
  std::optional<bool> IsUnderAgeOfConsent;
  std::optional<bool> TagForChildDirectedTreatment;
};

}  // namespace ZNT::Ads

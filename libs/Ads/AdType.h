#pragma once
namespace ZNT::Ads {

enum class AdType : int { Interstitial = 0, Rewarded = 1 };

struct AdTypeExtensions {
  // Interstitial and Rewarded as flags.
  static constexpr int VideoAdType = static_cast<int>(AdType::Interstitial) | static_cast<int>(AdType::Rewarded);
  // Every bit of the type lies inside VideoAdType: 0 and 1, nothing else.
  static constexpr bool IsVideoAd(int type) { return (type & ~VideoAdType) == 0; }
  static constexpr bool IsVideoAd(AdType type) { return IsVideoAd(static_cast<int>(type)); }
};

}  // namespace ZNT::Ads

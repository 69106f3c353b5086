#pragma once
// The game's one entry to advertising: per placement a readiness check and a
// show request that keeps the caller's callbacks, run when the ad client
// reports the outcome. The three interstitial placements are never shown.
//
// Without an ad client (initialisation found none) nothing is ready and
// every request answers false. A failure to show one placement empties only
// that placement's callbacks, so rewards of other ads still running are kept.
#include <functional>
#include <string>

#include "foundation/Manager.h"
#include "libs/Ads/AdMetadata.h"

namespace ZNT::Ads {
class IAdClient;
}

class AdManager : public Manager<AdManager> {
 public:
  using Callback = std::function<void()>;
  static constexpr float kCooldownSeconds = 60.0f;

  std::string LogTag() const override { return "[AdManager] "; }
  void OnAwake() override;
  void Init() override;
  void OnDestroy() override;

  bool ShouldWaitForEntry() const { return false; }
  bool TryShowEntryAd(Callback callback);
  bool IsRoomChangeAdReady() const { return false; }
  bool TryShowRoomChangeAd(Callback callback);
  bool IsMinigameFinishedAdReady() const { return false; }
  bool TryShowMinigameFinishedAd(Callback callback);
  bool IsItemClaimAdReady() const;
  bool TryShowItemClaimAd(Callback onEarned);
  bool IsMinigamePowerupAdReady() const;
  bool TryShowMinigamePowerupAd(Callback onEarned);
  void MinigamePowerupAdCooldown();
  bool IsMinigameRetryAdReady() const;
  bool TryShowMinigameRetryAd(Callback onEarned, Callback onFail);
  bool IsEggSpeedupAdReady() const;
  bool TryShowEggSpeedupAd(Callback onEarned, Callback onFail = nullptr);

  bool TryShowAd(const ZNT::Ads::AdMetadata* placement);
  void OnAdOpened(const ZNT::Ads::AdMetadata& placement);
  void OnAdClosed(const ZNT::Ads::AdMetadata& placement);
  void OnAdRewardEarned(const ZNT::Ads::AdMetadata& placement);
  void OnAdFailedToShow(const ZNT::Ads::AdMetadata& placement);
  void ClearADCallbacks();

 private:
  static void Run(Callback& slot);
  void Unsubscribe();

  Callback _entry_Callback;
  Callback _roomChange_Callback;
  Callback _minigameFinished_Callback;
  Callback _itemClaim_EarnedCallback;
  Callback _minigamePowerup_EarnedCallback;
  Callback _minigameRetry_EarnedCallback;
  Callback _minigameRetry_FailCallback;
  Callback _eggSpeedup_EarnedCallback;
  Callback _eggSpeedup_FailCallback;

  ZNT::Ads::IAdClient* client_ = nullptr;
  int subscriptions_[4] = {};
};

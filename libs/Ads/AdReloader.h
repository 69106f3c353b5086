#pragma once
// Reloads an ad only after the ad asked for it, at most once per interval,
// and never earlier than one interval after the reloader was made.
#include <memory>

#include "libs/Ads/EngineTimer.h"
#include "libs/Ads/IAdClient.h"

namespace ZNT::Ads {

class AdReloader {
 public:
  AdReloader(IReloadableAd& ad, double minReloadIntervalSeconds);
  ~AdReloader();
  AdReloader(const AdReloader&) = delete;
  AdReloader& operator=(const AdReloader&) = delete;

  void Start() { timer_.Start(); }
  void Stop() { timer_.Stop(); }

 private:
  void OnTimerElapsed();
  void OnAdCanBeReloaded();
  void TryLoad();

  IReloadableAd& ad_;
  EngineTimer timer_;
  bool adIsReadyToLoad = false;
  bool timerElapsed = false;
  int timerSubscription_ = 0;
  int adSubscription_ = 0;
};

}  // namespace ZNT::Ads

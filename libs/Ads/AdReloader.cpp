/*
 * Joins two conditions, the ad's request and the elapsed interval; whichever comes second starts
 * the load, and a new interval begins.
 */
#include "libs/Ads/AdReloader.h"

namespace ZNT::Ads {

AdReloader::AdReloader(IReloadableAd& ad, double minReloadIntervalSeconds)
    : ad_(ad), timer_(minReloadIntervalSeconds, false) {
  timerSubscription_ = timer_.Elapsed().Add([this] { OnTimerElapsed(); });
  adSubscription_ = ad_.CanBeReloaded().Add([this] { OnAdCanBeReloaded(); });
  timer_.Start();
}

AdReloader::~AdReloader() {
  // Both handlers capture this, so they are removed here; the ad must still exist at this point.
  ad_.CanBeReloaded().Remove(adSubscription_);
  timer_.Elapsed().Remove(timerSubscription_);
}

void AdReloader::OnTimerElapsed() {
  timerElapsed = true;
  TryLoad();
}

void AdReloader::OnAdCanBeReloaded() {
  adIsReadyToLoad = true;
  TryLoad();
}

void AdReloader::TryLoad() {
  if (!adIsReadyToLoad || !timerElapsed) return;
  ad_.Load();
  adIsReadyToLoad = false;
  timerElapsed = false;
  timer_.Start();
}

}  // namespace ZNT::Ads

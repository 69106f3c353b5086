#pragma once
// What the library asks of an ad client, and the ad objects an adapter builds.
#include <functional>
#include <string>
#include <string_view>

#include "libs/Ads/AdEvent.h"
#include "libs/Ads/TargetingData.h"

namespace ZNT::Ads {

class AdsSettings;

class IAdClient {
 public:
  virtual ~IAdClient() = default;
  virtual AdEvent& AdOpened() = 0;
  virtual AdEvent& AdClosed() = 0;
  virtual AdEvent& AdFailedToShow() = 0;
  virtual AdEvent& AdRewardEarned() = 0;
  virtual void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                          std::function<void()> onEnd) = 0;
  virtual bool IsVideoAdAvailable(std::string_view id) = 0;
  virtual void ShowVideoAd(std::string_view id) = 0;
  // True when the initialisation ended without a usable client (it still
  // reported its end); the library then drops the client.
  virtual bool InitializationFailed() const { return false; }
};

// The four events every client raises, kept once for all of them.
class AdClientEvents : public IAdClient {
 public:
  AdEvent& AdOpened() override { return adOpened_; }
  AdEvent& AdClosed() override { return adClosed_; }
  AdEvent& AdFailedToShow() override { return adFailedToShow_; }
  AdEvent& AdRewardEarned() override { return adRewardEarned_; }

 protected:
  AdEvent adOpened_, adClosed_, adFailedToShow_, adRewardEarned_;
};

class IVideoAd {
 public:
  virtual ~IVideoAd() = default;
  virtual bool IsLoaded() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
};

class ICommonAdEvents {
 public:
  virtual ~ICommonAdEvents() = default;
  virtual AdSignal& AdLoaded() = 0;
  virtual AdSignal& AdFailedToLoad() = 0;
  virtual AdSignal& AdFailedToShow() = 0;
  virtual AdSignal& AdOpened() = 0;
  virtual AdSignal& AdClosed() = 0;
};

class IRewardedAdEvents {
 public:
  virtual ~IRewardedAdEvents() = default;
  virtual AdSignal& AdRewardEarned() = 0;
};

class IReloadableAd {
 public:
  virtual ~IReloadableAd() = default;
  virtual const std::string& Id() const = 0;
  virtual AdSignal& CanBeReloaded() = 0;
  virtual void Load() = 0;
};

}  // namespace ZNT::Ads

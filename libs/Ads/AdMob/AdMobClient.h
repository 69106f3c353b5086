#pragma once
// The ad client "AdMob": one reusable network ad object per placement,
// reloaded after every close or failed load at most once per 3 seconds. The
// network calls back on the main thread, so its callbacks raise the library's
// events directly.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/Ads/AdReloader.h"
#include "libs/Ads/AdsSettings.h"
#include "libs/Ads/IAdClient.h"
#include "platform/services/AdMobNetwork.h"

namespace ZNT::Ads::AdMob {

struct AdSettingsExtensions {
  static constexpr const char* AdUnitIdExtrasKey = "AndroidAdUnitId";
  static constexpr const char* IOSAdUnitIdExtrasKey = "iOSAdUnitId";
  static std::optional<std::string> GetAdUnitId(const AdMetadata& placement);
};

struct LegalUtility {
  struct Label {
    int minimumAge;
    const char* rating;
  };
  static const std::vector<Label> GooglePlayDigitalContentLabels;
  static const std::vector<Label> AppStoreDigitalContentLabels;
  static std::string AgeToContentRating(int age);
  static std::string AgeToContentRating(int age, bool android);
};

class AdMobSDKInitializer {
 public:
  static services::admob::RequestConfiguration SetTargetingFlags(const TargetingData& targetingData);
  static void Init(const TargetingData& targetingData, std::function<void()> onEnd);
};

// One placement's ad; a fresh network object for every load.
class ReusableAd : public IVideoAd, public ICommonAdEvents, public IReloadableAd {
 public:
  ReusableAd(std::string id, std::string adUnitId, bool rewarded);
  ~ReusableAd() override;

  const std::string& Id() const override { return id_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  bool IsLoaded() const override;
  void Load() override;
  void Show() override;

  AdSignal& AdLoaded() override { return adLoaded_; }
  AdSignal& AdFailedToLoad() override { return adFailedToLoad_; }
  AdSignal& AdFailedToShow() override { return adFailedToShow_; }
  AdSignal& AdOpened() override { return adOpened_; }
  AdSignal& AdClosed() override { return adClosed_; }
  AdSignal& CanBeReloaded() override { return canBeReloaded_; }

 protected:
  AdSignal adRewardEarned_;

 private:
  void CreateNetworkObject();
  void Unsubscribe();

  std::string id_;
  std::string adUnitId_;
  bool rewarded_;
  std::shared_ptr<services::admob::AdObject> ADMobAd;
  bool isLoading = false;
  AdSignal adLoaded_, adFailedToLoad_, adFailedToShow_, adOpened_, adClosed_, canBeReloaded_;
};

class ReusableInterstitialAd : public ReusableAd {
 public:
  ReusableInterstitialAd(std::string id, std::string adUnitId)
      : ReusableAd(std::move(id), std::move(adUnitId), false) {}
};

class ReusableRewardedAd : public ReusableAd, public IRewardedAdEvents {
 public:
  ReusableRewardedAd(std::string id, std::string adUnitId) : ReusableAd(std::move(id), std::move(adUnitId), true) {}
  AdSignal& AdRewardEarned() override { return adRewardEarned_; }
};

class IAdFactory {
 public:
  virtual ~IAdFactory() = default;
};

class AdMobAdFactory : public IAdFactory {
 public:
  // A new ad object that is already loading, or none for a type without one.
  ReusableAd* GetVideoAd(AdType type, const std::string& adId, const std::string& adUnitId);

 private:
  // Reloaders are declared after the ads they watch, so they go first.
  std::vector<std::unique_ptr<ReusableAd>> ads_;
  std::map<ReusableAd*, std::unique_ptr<AdReloader>> reloaders;
};

class AdMobClient : public AdClientEvents {
 public:
  static constexpr const char* AdClientId = "AdMob";

  void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                  std::function<void()> onEnd) override;
  bool IsVideoAdAvailable(std::string_view id) override;
  void ShowVideoAd(std::string_view id) override;
  bool InitializationFailed() const override { return failed_; }

 private:
  void CreateVideoAds();

  std::shared_ptr<AdsSettings> settings;
  AdMobAdFactory factory;
  std::map<std::string, ReusableAd*, std::less<>> videoAds;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool failed_ = false;
};

}  // namespace ZNT::Ads::AdMob

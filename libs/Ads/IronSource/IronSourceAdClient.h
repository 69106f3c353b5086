#pragma once
// The ad client "IronSource": one interstitial and one rewarded stream for
// the whole app. The network calls back on its own thread; every callback is
// posted to the main-thread queue and raised there for the placement that was
// shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/Ads/AdReloader.h"
#include "libs/Ads/AdsSettings.h"
#include "libs/Ads/IAdClient.h"
#include "platform/json/JsonRecord.h"

namespace ZNT::Ads::IronSource {

// The network's settings asset. The keys are "env:NAME" references, read
// from the environment; a literal value is taken as it stands.
struct IronSourceMediationSettings {
  static constexpr const char* kResourcePath = "IronSourceMediationSettings";
  std::string AndroidAppKey;
  std::string IOSAppKey;
  PET_JSON(AndroidAppKey, IOSAppKey)

  // None when the resource is missing or not such an object.
  static std::optional<IronSourceMediationSettings> Load();
};

class IronSourceSDKInitializer {
 public:
  // False (with one log line) when the settings asset is missing.
  static bool Initialize(const TargetingData& targetingData);
  static void SetLegalFlags(const TargetingData& targetingData);
  static std::string GetAppId(const IronSourceMediationSettings& asset);
  static void Shutdown();

 private:
  static int pauseSubscription_;
};

class ReloadableInterstitial : public IReloadableAd {
 public:
  ReloadableInterstitial();
  ~ReloadableInterstitial() override;
  const std::string& Id() const override { return id_; }
  AdSignal& CanBeReloaded() override { return canBeReloaded_; }
  void Load() override;

 private:
  std::string id_ = "IS Interstitial";
  AdSignal canBeReloaded_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<int> subscriptions_;
};

class IronSourceAdClient : public AdClientEvents {
 public:
  static constexpr const char* AdClientId = "IronSource";
  ~IronSourceAdClient() override;

  void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                  std::function<void()> onEnd) override;
  bool IsVideoAdAvailable(std::string_view id) override;
  void ShowVideoAd(std::string_view id) override;
  bool InitializationFailed() const override { return failed_; }

 private:
  // The action that raises `event` for `placement` on the main thread, made
  // once per handler.
  std::function<void()> Poster(AdEvent& event, const AdMetadata& placement);

  std::shared_ptr<AdsSettings> settings;
  std::string currentlyUsedAdId;
  std::unique_ptr<ReloadableInterstitial> interstitial_;
  std::unique_ptr<AdReloader> interstitialAdReloader;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::pair<int, int>> subscriptions_;  // (event index, id)
  bool failed_ = false;
};

}  // namespace ZNT::Ads::IronSource

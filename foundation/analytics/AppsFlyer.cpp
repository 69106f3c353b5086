/*
 * Reads the attribution configuration, starts the platform's client with it and reports watched
 * ads. A key must be found before the manager's Init reaches StartClient, which stores the manager
 * in AppsFlyerZNT::Manager; the send functions test that shared pointer and drop events while it
 * is null. After AppsFlyerManager::Start, a raised AdRewardEarned passes through
 * SendEventAdsWatched to the matching send function until OnDestroy unsubscribes.
 */
#include "foundation/analytics/AppsFlyer.h"

#include <cstdlib>

#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/engine/Log.h"
#include "platform/services/Attribution.h"

namespace ZNT::AppsFlyer {
namespace {
constexpr const char* kDevKeyParameter = "appsflyer_dev_key";
constexpr const char* kDevKeyEnvironment = "PET_APPSFLYER_DEV_KEY";
}  // namespace

bool IsDevelopmentBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void WriteClientLog(const std::string& line) { engine::Log::Info("[AppsFlyer] " + line); }

void AppsFlyerZNT::initSDK(IAppsFlyerManager* manager) {
  // Not owned: the manager's OnDestroy clears this pointer if it still refers to that manager.
  Manager = manager;
  const AppsFlyerConfiguration& c = manager->Config();
  // The stand-in client takes no callback object; with GetConversionData
  // false, as the game starts it, none would be given anyway.
  services::Attribution::Get().Init(c.AppsFlyerDevId, c.AppId);
}

void StartClient(IAppsFlyerManager* manager) {
  // The debug flag is set before the client is initialised, and Start comes last, once the key and
  // app id are in place.
  services::Attribution::Get().SetIsDebug(IsDevelopmentBuild());
  AppsFlyerZNT::initSDK(manager);
  services::Attribution::Get().Start();
}

// Without a started client (no developer key) attribution stays off.
void AppsFlyerZNT::SendEventRewardedWatched() {
  if (!Manager) return;
  services::Attribution::Get().SendEvent("af_ad_view", {{"af_adrev_ad_type", "Rewarded"}});
}

void AppsFlyerZNT::SendEventInterstitialWatched() {
  if (!Manager) return;
  services::Attribution::Get().SendEvent("af_ad_view", {{"af_adrev_ad_type", "Interstitial"}});
}

bool AppsFlyerManagerPluginParametersExtensions::ReadConfiguration(bool isDeepLinkingImplemented,
                                                                   AppsFlyerConfiguration& out) {
  using ZNT::ProjectPluginParameters::ParameterManager;
  ParameterManager& params = ParameterManager::Instance();
  std::string devKey;
  // An empty parameter counts as missing, so the environment is tried next; a null from getenv
  // becomes an empty key.
  if (!params.TryGet(kDevKeyParameter, devKey) || devKey.empty()) {
    const char* env = std::getenv(kDevKeyEnvironment);
    devKey = env ? env : "";
  }
  if (devKey.empty()) {
    params.Get(kDevKeyParameter);  // logs "No key configured: appsflyer_dev_key"
    return false;
  }
  std::string publicKey, appId;
  // The results are ignored, so a missing value here does not stop the start.
  params.TryGet("license_key", publicKey);
  params.TryGet("apple_id", appId);
  out = AppsFlyerConfiguration(std::move(devKey), isDeepLinkingImplemented, std::move(publicKey), std::move(appId));
  return true;
}

}  // namespace ZNT::AppsFlyer

engine::Event<int>& AppsFlyerManager::AdRewardEarned() {
  static engine::Event<int> event;
  return event;
}

void AppsFlyerManager::Start() {
  // The handler captures this, so it must be removed before the manager goes away.
  subscription_ = AdRewardEarned().Add([this](int adType) { SendEventAdsWatched(adType); });
}

void AppsFlyerManager::OnDestroy() {
  AppsFlyerManagerBase<AppsFlyerManager>::OnDestroy();
  // Zero means not subscribed, as when Start never ran.
  if (subscription_) AdRewardEarned().Remove(subscription_);
  subscription_ = 0;
}

void AppsFlyerManager::SendEventAdsWatched(int adType) {
  if (adType == 0)
    ZNT::AppsFlyer::AppsFlyerZNT::SendEventInterstitialWatched();
  else if (adType == 1)
    ZNT::AppsFlyer::AppsFlyerZNT::SendEventRewardedWatched();
}

#pragma once
// Install attribution: the maker's wrapper over the platform's attribution
// client. The developer key is a secret: it is read from the plug-in
// parameters (whose value may name an environment variable) or from the
// environment variable PET_APPSFLYER_DEV_KEY, kept in memory only, and never
// logged. Without a key attribution stays off and the start-up goes on.
#include <string>

#include "libs/ZNT/Singleton.h"
#include "platform/engine/Event.h"

namespace ZNT::AppsFlyer {

class AppsFlyerConfiguration {
 public:
  AppsFlyerConfiguration() = default;
  AppsFlyerConfiguration(std::string devId, bool getConversionData, std::string publicKey, std::string appId)
      : AppsFlyerDevId(std::move(devId)),
        GetConversionData(getConversionData),
        PublicKey(std::move(publicKey)),
        AppId(std::move(appId)) {}

  std::string AppsFlyerDevId;
  bool GetConversionData = false;
  std::string PublicKey;
  std::string AppId;
};

class IAppsFlyerManager {
 public:
  virtual ~IAppsFlyerManager() = default;
  virtual const AppsFlyerConfiguration& Config() const = 0;
  virtual void onConversionDataSuccess(const std::string& data) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& data) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AppsFlyerZNT {
 public:
  static inline IAppsFlyerManager* Manager = nullptr;
  static void initSDK(IAppsFlyerManager* manager);
  static void SendEventRewardedWatched();
  static void SendEventInterstitialWatched();
};

// Whether this is a development build (the client's debug logging).
bool IsDevelopmentBuild();

template <class T>
class AppsFlyerManagerBase : public ZNT::Singleton<T>, public IAppsFlyerManager {
 public:
  const AppsFlyerConfiguration& Config() const override { return config_; }

  void Init(AppsFlyerConfiguration config);

  // Client callbacks: one line in the client's log each. The game starts the
  // client without a callback object, so none of them is called.
  void onConversionDataSuccess(const std::string& data) override { ClientLog("onConversionDataSuccess", data); }
  void onConversionDataFail(const std::string& error) override { ClientLog("onConversionDataFail", error); }
  void onAppOpenAttribution(const std::string& data) override { ClientLog("onAppOpenAttribution", data); }
  void onAppOpenAttributionFailure(const std::string& error) override {
    ClientLog("onAppOpenAttributionFailure", error);
  }

  void OnDestroy() override {
    if (AppsFlyerZNT::Manager == this) AppsFlyerZNT::Manager = nullptr;
    ZNT::Singleton<T>::OnDestroy();
  }

 protected:
  void SetConfig(AppsFlyerConfiguration config) { config_ = std::move(config); }

 private:
  static void ClientLog(const char* callback, const std::string& text);
  AppsFlyerConfiguration config_;
};

void StartClient(IAppsFlyerManager* manager);
void WriteClientLog(const std::string& line);

template <class T>
void AppsFlyerManagerBase<T>::Init(AppsFlyerConfiguration config) {
  SetConfig(std::move(config));
  StartClient(this);
}

template <class T>
void AppsFlyerManagerBase<T>::ClientLog(const char* callback, const std::string& text) {
  WriteClientLog(std::string(callback) + " " + text);
}

// Reads the configuration and starts the manager; false (logged once) when
// no developer key is configured.
struct AppsFlyerManagerPluginParametersExtensions {
  static bool ReadConfiguration(bool isDeepLinkingImplemented, AppsFlyerConfiguration& out);
  template <class T>
  static bool Init(AppsFlyerManagerBase<T>* manager, bool isDeepLinkingImplemented) {
    if (!manager) return false;
    AppsFlyerConfiguration config;
    if (!ReadConfiguration(isDeepLinkingImplemented, config)) return false;
    manager->Init(std::move(config));
    return true;
  }
};

}  // namespace ZNT::AppsFlyer

// The game's attribution manager: one ad-view event per earned ad reward.
class AppsFlyerManager : public ZNT::AppsFlyer::AppsFlyerManagerBase<AppsFlyerManager> {
 public:
  // Earned ad rewards with the ad's type (0 interstitial, 1 rewarded). The ads
  // library raises it from its client's reward event; this side owns it so
  // that no include runs upward.
  static engine::Event<int>& AdRewardEarned();

  void Start() override;
  void OnDestroy() override;
  void SendEventAdsWatched(int adType);

 private:
  int subscription_ = 0;
};

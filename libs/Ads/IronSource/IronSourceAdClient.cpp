/*
 * Puts a single network interstitial and a single rewarded video behind the library's placement
 * ids. Initialize subscribes handlers for each placement, passes the legal flags and the app key
 * to the network, and asks for the first interstitial. A show records its placement id; when the
 * network calls back, a posted action compares that id with its own and raises the matching event.
 * Closes and failures of the interstitial also signal a reloader. Liveness flags held weakly stop
 * posted actions whose owner has gone.
 */
#include "libs/Ads/IronSource/IronSourceAdClient.h"

#include <cstdlib>

#include "libs/Ads/AdPlatform.h"
#include "libs/ZNT/ApplicationEvents.h"
#include "libs/ZNT/MainThreadRunner.h"
#include "platform/engine/Log.h"
#include "platform/services/IronSourceNetwork.h"
#include "platform/storage/Resources.h"

namespace ZNT::Ads::IronSource {

namespace net = services::ironsource;

namespace {
// For example "env:APP_KEY" loses its first four characters and the variable APP_KEY is read. An
// unset variable gives an empty string, not an error.
std::string Resolve(const std::string& value) {
  constexpr std::string_view kEnv = "env:";
  if (value.rfind(kEnv, 0) != 0) return value;
  const char* v = std::getenv(value.substr(kEnv.size()).c_str());
  return v ? std::string(v) : std::string();
}
}  // namespace

std::optional<IronSourceMediationSettings> IronSourceMediationSettings::Load() {
  if (!storage::Resources::Exists(kResourcePath)) return std::nullopt;
  auto text = storage::Resources::LoadText(kResourcePath);
  if (!text) return std::nullopt;
  // With exceptions turned off, broken text parses to a discarded value, which is no object and so
  // ends as nullopt. A missing or non-text key only leaves its field empty.
  auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  IronSourceMediationSettings s;
  if (auto it = json.find("AndroidAppKey"); it != json.end() && it->is_string()) s.AndroidAppKey = *it;
  if (auto it = json.find("IOSAppKey"); it != json.end() && it->is_string()) s.IOSAppKey = *it;
  return s;
}

int IronSourceSDKInitializer::pauseSubscription_ = 0;

bool IronSourceSDKInitializer::Initialize(const TargetingData& targetingData) {
  // Drops the pause subscription of an earlier call, so pauses are not forwarded twice.
  Shutdown();
  pauseSubscription_ =
      ZNT::ApplicationEvents::ApplicationPaused().Add([](bool paused) { net::Network::OnApplicationPause(paused); });
  // Goes before Init, so the network starts with the flags already in place.
  SetLegalFlags(targetingData);
  auto asset = IronSourceMediationSettings::Load();
  if (!asset) {
    engine::Log::Error("IronSource Settings Asset is missing");
    return false;
  }
  net::Network::Init(GetAppId(*asset));  // the key is never logged
  return true;
}

void IronSourceSDKInitializer::Shutdown() {
  if (pauseSubscription_) ZNT::ApplicationEvents::ApplicationPaused().Remove(pauseSubscription_);
  pauseSubscription_ = 0;
}

// With a known age, consent is true only for a player who is neither under age nor declined, and
// do_not_sell is then "false"; either condition turns both round. With an unknown age only a
// refusal is sent; otherwise consent is left unset. The child tag is independent of this and goes
// out only when it has a value.
void IronSourceSDKInitializer::SetLegalFlags(const TargetingData& targetingData) {
  if (targetingData.IsUnderAgeOfConsent) {
    bool under = *targetingData.IsUnderAgeOfConsent;
    // A player who declined targeting gives no consent and may not be sold to.
    bool declined = !targetingData.HasAdTargetingConsent;
    net::Network::SetConsent(!under && !declined);
    net::Network::SetMetaData("do_not_sell", under || declined ? "true" : "false");
    net::Network::SetMetaData("AdMob_TFUA", under ? "true" : "false");
  } else if (!targetingData.HasAdTargetingConsent) {
    net::Network::SetConsent(false);
    net::Network::SetMetaData("do_not_sell", "true");
  }
  if (targetingData.TagForChildDirectedTreatment) {
    const char* v = *targetingData.TagForChildDirectedTreatment ? "true" : "false";
    net::Network::SetMetaData("is_child_directed", v);
    net::Network::SetMetaData("AdMob_TFCD", v);
  }
}

std::string IronSourceSDKInitializer::GetAppId(const IronSourceMediationSettings& asset) {
  if (RunsOnAndroid()) return Resolve(asset.AndroidAppKey);
  if (RunsOnIOS()) return Resolve(asset.IOSAppKey);
  return {};
}

namespace {
// The reloader starts timer routines: its signal goes through the main-thread
// queue when the network calls back on its own thread.
void OnMain(std::weak_ptr<bool> alive, std::function<void()> fn) {
  ZNT::MainThreadRunner::Enqueue([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}
}  // namespace

ReloadableInterstitial::ReloadableInterstitial() {
  std::weak_ptr<bool> alive = alive_;
  // The network's thread runs only the outer lambda; the signal itself is raised from the queue,
  // and only while alive_ still exists.
  auto reload = [this, alive] { OnMain(alive, [this] { canBeReloaded_.Raise(); }); };
  subscriptions_.push_back(net::Network::InterstitialClosed().Add(reload));
  subscriptions_.push_back(net::Network::InterstitialShowFailed().Add([reload](const net::Error&) { reload(); }));
  subscriptions_.push_back(net::Network::InterstitialLoadFailed().Add([reload](const net::Error&) { reload(); }));
}

ReloadableInterstitial::~ReloadableInterstitial() {
  // The indices follow the order of the push_back calls in the constructor; a new subscription
  // must extend both.
  net::Network::InterstitialClosed().Remove(subscriptions_[0]);
  net::Network::InterstitialShowFailed().Remove(subscriptions_[1]);
  net::Network::InterstitialLoadFailed().Remove(subscriptions_[2]);
}

void ReloadableInterstitial::Load() { net::Network::LoadInterstitial(); }

IronSourceAdClient::~IronSourceAdClient() {
  // The event numbers are the ones Initialize stored with each id, since an id alone does not say
  // which network event it belongs to.
  for (auto [event, id] : subscriptions_) {
    switch (event) {
      case 0: net::Network::RewardedVideoOpened().Remove(id); break;
      case 1: net::Network::RewardedVideoClosed().Remove(id); break;
      case 2: net::Network::RewardedVideoRewarded().Remove(id); break;
      case 3: net::Network::RewardedVideoShowFailed().Remove(id); break;
      case 4: net::Network::InterstitialOpened().Remove(id); break;
      case 5: net::Network::InterstitialClosed().Remove(id); break;
      case 6: net::Network::InterstitialShowFailed().Remove(id); break;
    }
  }
  // The reloader was built on *interstitial_, so it goes first.
  interstitialAdReloader.reset();
  interstitial_.reset();
  IronSourceSDKInitializer::Shutdown();
}

// The handler copies the placement but refers to the event, which is a member of this client, so
// the alive check comes before any use of either. Placements of one type hear the same network
// event and the id picks one: with rewarded placements A and B and B shown, both actions are
// queued, A's returns and B's raises.
std::function<void()> IronSourceAdClient::Poster(AdEvent& event, const AdMetadata& placement) {
  std::weak_ptr<bool> alive = alive_;
  auto raise = [this, alive, &event, placement] {
    if (alive.expired() || placement.id != currentlyUsedAdId) return;
    event.Raise(placement);
  };
  return [raise] { ZNT::MainThreadRunner::Enqueue(raise); };
}

void IronSourceAdClient::Initialize(std::shared_ptr<AdsSettings> settings_, const TargetingData& targetingData,
                                    std::function<void()> onEnd) {
  settings = std::move(settings_);
  if (!settings) settings = std::make_shared<AdsSettings>();
  // Without the network's settings there is no client, but the start-up still
  // hears the end of the initialisation.
  if (!IronSourceMediationSettings::Load()) {
    engine::Log::Error("IronSource Settings Asset is missing");
    failed_ = true;
    if (onEnd) onEnd();
    return;
  }
  for (const AdMetadata& p : settings->Ads) {
    if (p.type == AdType::Rewarded) {
      auto opened = Poster(adOpened_, p), closed = Poster(adClosed_, p), rewarded = Poster(adRewardEarned_, p),
           failed = Poster(adFailedToShow_, p);
      subscriptions_.emplace_back(0, net::Network::RewardedVideoOpened().Add(opened));
      subscriptions_.emplace_back(1, net::Network::RewardedVideoClosed().Add(closed));
      subscriptions_.emplace_back(
          2, net::Network::RewardedVideoRewarded().Add([rewarded](const std::string&) { rewarded(); }));
      subscriptions_.emplace_back(
          3, net::Network::RewardedVideoShowFailed().Add([failed](const net::Error&) { failed(); }));
    } else {
      auto opened = Poster(adOpened_, p), closed = Poster(adClosed_, p), failed = Poster(adFailedToShow_, p);
      subscriptions_.emplace_back(4, net::Network::InterstitialOpened().Add(opened));
      subscriptions_.emplace_back(5, net::Network::InterstitialClosed().Add(closed));
      subscriptions_.emplace_back(
          6, net::Network::InterstitialShowFailed().Add([failed](const net::Error&) { failed(); }));
    }
  }
  IronSourceSDKInitializer::Initialize(targetingData);
  interstitial_ = std::make_unique<ReloadableInterstitial>();
  interstitialAdReloader = std::make_unique<AdReloader>(*interstitial_, 3.0);
  // CanBeReloaded is raised only after a close or a failure, so the first load has to be asked for
  // here.
  net::Network::LoadInterstitial();
  if (onEnd) onEnd();
}

bool IronSourceAdClient::IsVideoAdAvailable(std::string_view id) {
  const AdMetadata* p = nullptr;
  if (!settings || !settings->TryGet(id, p)) return false;
  if (p->type == AdType::Rewarded) return net::Network::IsRewardedVideoAvailable();
  if (p->type == AdType::Interstitial) return net::Network::IsInterstitialReady();
  return false;
}

void IronSourceAdClient::ShowVideoAd(std::string_view id) {
  const AdMetadata* p = nullptr;
  if (!settings || !settings->TryGet(id, p)) return;
  if (p->type == AdType::Interstitial && net::Network::IsInterstitialReady()) {
    // Set before the show, because the posted handlers compare against it. An ad that is not ready
    // leaves the old id and raises nothing.
    currentlyUsedAdId = std::string(id);
    net::Network::ShowInterstitial();
  } else if (p->type == AdType::Rewarded && net::Network::IsRewardedVideoAvailable()) {
    currentlyUsedAdId = std::string(id);
    net::Network::ShowRewardedVideo();
  }
}

}  // namespace ZNT::Ads::IronSource

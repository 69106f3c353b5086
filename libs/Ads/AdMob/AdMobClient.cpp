/*
 * Serves interstitial and rewarded ads through the AdMob network. The client checks the
 * placements, passes on the player's targeting data, initialises the network and only then has the
 * factory create an ad object for each video placement with a non-empty ad unit id. The factory
 * owns the ads and their reloaders, while the client's map holds plain pointers into it. Network
 * callbacks become an ad's own signals, which the client raises again with the placement attached.
 * A close or a failed load also signals the reloader, which later calls Load again.
 */
#include "libs/Ads/AdMob/AdMobClient.h"

#include <algorithm>
#include <set>

#include "libs/Ads/AdPlatform.h"
#include "platform/engine/Log.h"

namespace ZNT::Ads::AdMob {

namespace net = services::admob;

std::optional<std::string> AdSettingsExtensions::GetAdUnitId(const AdMetadata& placement) {
  for (const KvPString& kv : placement.extrasString)
    if (kv.Key == AdUnitIdExtrasKey) return kv.Value;
  return std::nullopt;
}

const std::vector<LegalUtility::Label> LegalUtility::GooglePlayDigitalContentLabels{
    {3, "G"}, {7, "PG"}, {12, "T"}, {16, "MA"}};
const std::vector<LegalUtility::Label> LegalUtility::AppStoreDigitalContentLabels{
    {4, "G"}, {9, "PG"}, {12, "T"}, {17, "MA"}};

std::string LegalUtility::AgeToContentRating(int age) { return AgeToContentRating(age, RunsOnAndroid()); }

// Sorts a copy of the table by descending age, so the first label not above the age is the
// strictest that applies. Age 16 gives "MA" on Android, but "T" in the other table, where "MA"
// starts at 17. An age below the lowest label, such as 2, falls through to "G".
std::string LegalUtility::AgeToContentRating(int age, bool android) {
  std::vector<Label> table = android ? GooglePlayDigitalContentLabels : AppStoreDigitalContentLabels;
  std::sort(table.begin(), table.end(), [](const Label& a, const Label& b) { return a.minimumAge > b.minimumAge; });
  for (const Label& l : table)
    if (l.minimumAge <= age) return l.rating;
  return "G";
}

namespace {
net::Tag ToTag(const std::optional<bool>& v) {
  // An unset value stays Unspecified, so the network can tell "not known" from an explicit no.
  if (!v) return net::Tag::Unspecified;
  return *v ? net::Tag::True : net::Tag::False;
}
}  // namespace

net::RequestConfiguration AdMobSDKInitializer::SetTargetingFlags(const TargetingData& targetingData) {
  net::RequestConfiguration config;
  // An age of zero or less sets no rating limit here, rather than being rated "G".
  if (targetingData.UserAge > 0) config.MaxAdContentRating = LegalUtility::AgeToContentRating(targetingData.UserAge);
  config.TagForUnderAgeOfConsent = ToTag(targetingData.IsUnderAgeOfConsent);
  config.TagForChildDirectedTreatment = ToTag(targetingData.TagForChildDirectedTreatment);
  config.NonPersonalizedAds = !targetingData.HasAdTargetingConsent;
  net::Network::SetRequestConfiguration(config);
  return config;
}

void AdMobSDKInitializer::Init(const TargetingData& targetingData, std::function<void()> onEnd) {
  SetTargetingFlags(targetingData);
  net::Network::Initialize([onEnd = std::move(onEnd)] {
    if (onEnd) onEnd();
  });
}

ReusableAd::ReusableAd(std::string id, std::string adUnitId, bool rewarded)
    : id_(std::move(id)), adUnitId_(std::move(adUnitId)), rewarded_(rewarded) {
  CreateNetworkObject();
}

ReusableAd::~ReusableAd() { Unsubscribe(); }

// The callbacks capture this and the network object is shared, so it may outlive the ad. They must
// be cleared before the ad is destroyed or the object is replaced.
void ReusableAd::Unsubscribe() {
  if (!ADMobAd) return;
  ADMobAd->OnAdLoaded = nullptr;
  ADMobAd->OnAdFailedToLoad = nullptr;
  ADMobAd->OnAdOpening = nullptr;
  ADMobAd->OnAdClosed = nullptr;
  ADMobAd->OnAdFailedToShow = nullptr;
  ADMobAd->OnUserEarnedReward = nullptr;
}

// Detaches the old network object before making the new one, so a late callback from a replaced
// object cannot change isLoading or raise signals. Only interstitials are destroyed explicitly; a
// rewarded object is just released.
void ReusableAd::CreateNetworkObject() {
  if (ADMobAd) {
    Unsubscribe();
    if (!rewarded_) ADMobAd->Destroy();
  }
  ADMobAd = rewarded_ ? net::Network::CreateRewarded(adUnitId_) : net::Network::CreateInterstitial(adUnitId_);
  ADMobAd->OnAdLoaded = [this] {
    isLoading = false;
    adLoaded_.Raise();
  };
  ADMobAd->OnAdFailedToLoad = [this](const net::AdError&) {
    // Cleared before the signals are raised, because Load ignores calls while it is set and the
    // reloader may call Load from within CanBeReloaded.
    isLoading = false;
    adFailedToLoad_.Raise();
    canBeReloaded_.Raise();
  };
  ADMobAd->OnAdOpening = [this] { adOpened_.Raise(); };
  ADMobAd->OnAdClosed = [this] {
    adClosed_.Raise();
    canBeReloaded_.Raise();
  };
  if (rewarded_) {
    ADMobAd->OnAdFailedToShow = [this](const net::AdError&) { adFailedToShow_.Raise(); };
    ADMobAd->OnUserEarnedReward = [this](const net::Reward&) { adRewardEarned_.Raise(); };
  }
}

bool ReusableAd::IsLoaded() const { return ADMobAd && ADMobAd->IsLoaded(); }

void ReusableAd::Load() {
  // Just one load runs at a time; the flag is cleared when the network reports a loaded ad or a
  // failed load.
  if (isLoading) return;
  isLoading = true;
  CreateNetworkObject();
  ADMobAd->LoadAd();
}

void ReusableAd::Show() {
  if (IsLoaded()) ADMobAd->Show();
}

ReusableAd* AdMobAdFactory::GetVideoAd(AdType type, const std::string& adId, const std::string& adUnitId) {
  std::unique_ptr<ReusableAd> ad;
  if (type == AdType::Rewarded)
    ad = std::make_unique<ReusableRewardedAd>(adId, adUnitId);
  else if (type == AdType::Interstitial)
    ad = std::make_unique<ReusableInterstitialAd>(adId, adUnitId);
  else
    return nullptr;
  ReusableAd* raw = ad.get();
  ads_.push_back(std::move(ad));
  // The reloader subscribes before the first load starts, so a failure of that load is heard too.
  // This first load is called directly and does not wait for the 3 seconds.
  reloaders[raw] = std::make_unique<AdReloader>(*raw, 3.0);
  raw->Load();
  return raw;
}

void AdMobClient::Initialize(std::shared_ptr<AdsSettings> settings_, const TargetingData& targetingData,
                             std::function<void()> onEnd) {
  settings = std::move(settings_);
  // Two served placements of one id cannot both have an ad object: no
  // client rather than a half-served one, and the start-up goes on.
  std::set<std::string, std::less<>> ids;
  for (const AdMetadata& p : settings ? settings->Ads : std::vector<AdMetadata>{}) {
    auto unit = AdSettingsExtensions::GetAdUnitId(p);
    // Placements that would get no ad object are left out of the duplicate check, by the same test
    // as in CreateVideoAds. The two conditions must stay alike.
    if (!unit || unit->empty() || !AdTypeExtensions::IsVideoAd(p.type)) continue;
    if (!ids.insert(p.id).second) {
      engine::Log::Error("[AdMob] Two placements share the id " + p.id + "; ads are off");
      // Set before onEnd, because AdSystem's end callback reads it to decide whether to announce
      // the client.
      failed_ = true;
      if (onEnd) onEnd();
      return;
    }
  }
  // The request configuration and the network's initialisation come before
  // the first load, so every request carries the player's age and consent.
  std::weak_ptr<bool> alive = alive_;
  AdMobSDKInitializer::Init(targetingData, [this, alive, onEnd = std::move(onEnd)] {
    // The network may finish after this client was destroyed; the expired token then stops the
    // callback before it touches any member.
    if (alive.expired()) return;
    CreateVideoAds();
    if (onEnd) onEnd();
  });
}

void AdMobClient::CreateVideoAds() {
  for (const AdMetadata& p : settings->Ads) {
    auto unit = AdSettingsExtensions::GetAdUnitId(p);
    if (!unit || unit->empty() || !AdTypeExtensions::IsVideoAd(p.type)) continue;
    if (ReusableAd* ad = factory.GetVideoAd(p.type, p.id, *unit)) videoAds[p.id] = ad;
  }
  for (auto& [id, ad] : videoAds) {
    const AdMetadata* found = (*settings)[id];
    if (!found) continue;
    // The handlers keep their own copy, as a pointer into the Ads list would dangle once the list
    // is changed.
    AdMetadata placement = *found;
    ad->AdClosed().Add([this, placement] { adClosed_.Raise(placement); });
    ad->AdOpened().Add([this, placement] { adOpened_.Raise(placement); });
    ad->AdFailedToShow().Add([this, placement] { adFailedToShow_.Raise(placement); });
    // ReusableAd does not offer the reward event itself, so the cast finds the interface on
    // rewarded ads and gives null for interstitials.
    if (auto* rewarded = dynamic_cast<IRewardedAdEvents*>(ad))
      rewarded->AdRewardEarned().Add([this, placement] { adRewardEarned_.Raise(placement); });
  }
}

bool AdMobClient::IsVideoAdAvailable(std::string_view id) {
  auto it = videoAds.find(id);
  return it != videoAds.end() && it->second->IsLoaded();
}

void AdMobClient::ShowVideoAd(std::string_view id) {
  auto it = videoAds.find(id);
  if (it != videoAds.end()) it->second->Show();
}

}  // namespace ZNT::Ads::AdMob

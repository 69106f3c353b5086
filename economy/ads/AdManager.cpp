/*
 * Keeps callbacks in one slot per placement and outcome, asks the ad client to show a placement,
 * and runs or drops the slots when the client's events arrive. Init must have subscribed the four
 * handlers before any outcome can reach a slot. The TryShow methods fill their slots before
 * TryShowAd, because an event can already arrive during the show call. The same handlers also
 * reset the counters in RemoteAdConfig.
 */
#include "economy/ads/AdManager.h"

#include "economy/ads/ProjectAds.h"
#include "economy/ads/RemoteAdConfig.h"
#include "libs/Ads/AdSystem.h"
#include "libs/Ads/BaseAPIExtensions.h"

using ZNT::Ads::AdMetadata;
using ZNT::Ads::AdMetadataExtensions;
using ZNT::Ads::AdSystem;
using ZNT::Ads::AdType;
using ZNT::Ads::BaseAPIExtensions;
using ZNT::Ads::ProjectAds;
using ZNT::Ads::RemoteControl::RemoteAdConfig;

namespace {
// A placement missing from the settings is null and simply counts as not available.
bool Available(const AdMetadata* placement) { return placement && AdMetadataExtensions::IsAdAvailable(*placement); }
}  // namespace

void AdManager::OnAwake() {
  // Before any script runs: the counters are numbers whatever a script does.
  RemoteAdConfig::DeclareAll();
}

void AdManager::Init() {
  Log("Loader - Ads Manager Init");
  // Makes a repeated Init harmless to the slots: with the handlers added twice, each event would
  // be handled twice.
  Unsubscribe();
  if (ZNT::Ads::IAdClient* client = AdSystem::Client()) {
    client_ = client;
    subscriptions_[0] = client->AdRewardEarned().Add([this](const AdMetadata& p) { OnAdRewardEarned(p); });
    subscriptions_[1] = client->AdOpened().Add([this](const AdMetadata& p) { OnAdOpened(p); });
    subscriptions_[2] = client->AdClosed().Add([this](const AdMetadata& p) { OnAdClosed(p); });
    subscriptions_[3] = client->AdFailedToShow().Add([this](const AdMetadata& p) { OnAdFailedToShow(p); });
  } else {
    LogWarning("No ad client: no ad will be ready");
  }
  // Set without a client as well; requests then answer false, but the manager still counts as
  // started.
  IsInitialized = true;
  Log("Loader - Ads Manager Init - Complete");
  // Stops the timer of an earlier Init, since two running timers would raise the cooldown counter
  // twice a minute.
  CancelInvoke("MinigamePowerupAdCooldown");
  InvokeRepeating("MinigamePowerupAdCooldown", kCooldownSeconds, kCooldownSeconds,
                  [this] { MinigamePowerupAdCooldown(); });
}

void AdManager::OnDestroy() { Unsubscribe(); }

void AdManager::Unsubscribe() {
  // A client replaced since (a new game in the process) took our handlers with it.
  if (client_ && client_ == AdSystem::Client()) {
    client_->AdRewardEarned().Remove(subscriptions_[0]);
    client_->AdOpened().Remove(subscriptions_[1]);
    client_->AdClosed().Remove(subscriptions_[2]);
    client_->AdFailedToShow().Remove(subscriptions_[3]);
  }
  client_ = nullptr;
}

bool AdManager::TryShowEntryAd(Callback callback) {
  // Replaces any callback from an earlier request. A false answer does not run it; the caller has
  // to carry on by itself.
  _entry_Callback = std::move(callback);
  return TryShowAd(ProjectAds::Entry());
}

bool AdManager::TryShowRoomChangeAd(Callback callback) {
  _roomChange_Callback = std::move(callback);
  return TryShowAd(ProjectAds::OnRoomChange());
}

bool AdManager::TryShowMinigameFinishedAd(Callback callback) {
  _minigameFinished_Callback = std::move(callback);
  return TryShowAd(ProjectAds::OnMinigameFinished());
}

bool AdManager::IsItemClaimAdReady() const { return Available(ProjectAds::OnItemPurchase()); }

bool AdManager::TryShowItemClaimAd(Callback onEarned) {
  _itemClaim_EarnedCallback = std::move(onEarned);
  return TryShowAd(ProjectAds::OnItemPurchase());
}

// Asks the remote rules here as well, unlike the other readiness checks, which leave that to
// TryShowAd. The offer is therefore not shown as ready while the rules still hold it back.
bool AdManager::IsMinigamePowerupAdReady() const {
  const AdMetadata* placement = ProjectAds::OnMinigamePowerup();
  return Available(placement) && BaseAPIExtensions::DoesRemoteAllowAdShow(*placement);
}

bool AdManager::TryShowMinigamePowerupAd(Callback onEarned) {
  _minigamePowerup_EarnedCallback = std::move(onEarned);
  return TryShowAd(ProjectAds::OnMinigamePowerup());
}

// Adds 1 to the stored counter every kCooldownSeconds, so it counts minutes of running time: five
// minutes after a reset it stands at 5. An earned power-up reward sets it back to 0.
void AdManager::MinigamePowerupAdCooldown() { RemoteAdConfig::AddStored(RemoteAdConfig::powerupCooldown(), 1); }

bool AdManager::IsMinigameRetryAdReady() const { return Available(ProjectAds::OnMinigameRetry()); }

bool AdManager::TryShowMinigameRetryAd(Callback onEarned, Callback onFail) {
  _minigameRetry_EarnedCallback = std::move(onEarned);
  _minigameRetry_FailCallback = std::move(onFail);
  return TryShowAd(ProjectAds::OnMinigameRetry());
}

bool AdManager::IsEggSpeedupAdReady() const { return Available(ProjectAds::OnEggSpeedup()); }

bool AdManager::TryShowEggSpeedupAd(Callback onEarned, Callback onFail) {
  _eggSpeedup_EarnedCallback = std::move(onEarned);
  _eggSpeedup_FailCallback = std::move(onFail);
  return TryShowAd(ProjectAds::OnEggSpeedup());
}

bool AdManager::TryShowAd(const AdMetadata* placement) {
  // Interstitials stop here, before the client or the remote rules are asked.
  if (!placement || placement->type == AdType::Interstitial) return false;
  if (!AdMetadataExtensions::IsAdAvailable(*placement) || !BaseAPIExtensions::DoesRemoteAllowAdShow(*placement))
    return false;
  ZNT::Ads::IAdClient* client = AdSystem::Client();
  if (!client) return false;
  // Only a failure reported during the show call itself makes the answer false.
  auto success = std::make_shared<bool>(true);
  std::string id = placement->id;
  // A temporary listener next to the manager's own handler. It compares ids, so a failure of
  // another placement reported meanwhile does not change this answer.
  int watcher = client->AdFailedToShow().Add([success, id](const AdMetadata& failed) {
    if (failed.id == id) *success = false;
  });
  AdMetadataExtensions::ShowAd(*placement);
  // Taken off right after the call; otherwise each request would leave another listener on the
  // client. Later failures still reach OnAdFailedToShow.
  client->AdFailedToShow().Remove(watcher);
  return *success;
}

void AdManager::Run(Callback& slot) {
  // A copy: the callback may store a new one in its own slot while it runs.
  Callback callback = slot;
  if (callback) callback();
  // Emptied after the run, so a second event for the same placement does not run the same callback
  // again.
  slot = nullptr;
}

// Counters restart when an ad really opens, not when it is requested, so a failed show keeps the
// count. The room-change count is reset only for the current run, the other two in the stored
// value.
void AdManager::OnAdOpened(const AdMetadata& placement) {
  if (ProjectAds::Is(placement, ProjectAds::Entry())) {
    Log("Entry - ad opened");
    RemoteAdConfig::entryCount().SetPrefs(0);
  } else if (ProjectAds::Is(placement, ProjectAds::OnRoomChange())) {
    Log("Room Change - ad opened");
    RemoteAdConfig::roomChangeCount().SessionOnly = 0;
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigameFinished())) {
    Log("MinigameFinished - ad opened");
    RemoteAdConfig::minigameCount().SetPrefs(0);
  }
}

// Item-claim and power-up ads have no fail callback, so their closing needs no action here.
void AdManager::OnAdClosed(const AdMetadata& placement) {
  if (ProjectAds::Is(placement, ProjectAds::Entry())) {
    Log("Egg - ad closed");
    Run(_entry_Callback);
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigameRetry())) {
    Log("Minigame Retry fail - ad closed");
    Run(_minigameRetry_FailCallback);
  } else if (ProjectAds::Is(placement, ProjectAds::OnEggSpeedup())) {
    Log("Egg Speedup fail - ad closed");
    Run(_eggSpeedup_FailCallback);
  }
}

void AdManager::OnAdRewardEarned(const AdMetadata& placement) {
  if (ProjectAds::Is(placement, ProjectAds::OnItemPurchase())) {
    Log("Item Claim success");
    Run(_itemClaim_EarnedCallback);
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigamePowerup())) {
    Log("Minigame Powerup Claim success");
    Run(_minigamePowerup_EarnedCallback);
    // Restarted only by an earned reward: a power-up ad that closes without one leaves the
    // cooldown as it was.
    RemoteAdConfig::powerupCooldown().SetPrefs(0);
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigameRetry())) {
    Log("Minigame Retry success");
    Run(_minigameRetry_EarnedCallback);
  } else if (ProjectAds::Is(placement, ProjectAds::OnEggSpeedup())) {
    Log("Egg Speedup success");
    Run(_eggSpeedup_EarnedCallback);
  }
}

void AdManager::OnAdFailedToShow(const AdMetadata& placement) {
  // Only the failed placement's slots are emptied: a rewarded ad of another
  // placement still on screen keeps its reward.
  if (ProjectAds::Is(placement, ProjectAds::Entry())) {
    Log("Egg - ad failed to show");
    // The entry callback runs on failure just as on closing, so whatever waits for it goes on
    // either way.
    Run(_entry_Callback);
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigameRetry())) {
    Log("Minigame Retry fail - ad failed to show");
    Run(_minigameRetry_FailCallback);
    // The reward callback is dropped with the failure, so a later event cannot pay out for an ad
    // that was not shown.
    _minigameRetry_EarnedCallback = nullptr;
  } else if (ProjectAds::Is(placement, ProjectAds::OnEggSpeedup())) {
    Log("Egg Speedup fail - ad failed to show");
    Run(_eggSpeedup_FailCallback);
    _eggSpeedup_EarnedCallback = nullptr;
  } else if (ProjectAds::Is(placement, ProjectAds::OnRoomChange())) {
    _roomChange_Callback = nullptr;
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigameFinished())) {
    _minigameFinished_Callback = nullptr;
  } else if (ProjectAds::Is(placement, ProjectAds::OnItemPurchase())) {
    _itemClaim_EarnedCallback = nullptr;
  } else if (ProjectAds::Is(placement, ProjectAds::OnMinigamePowerup())) {
    _minigamePowerup_EarnedCallback = nullptr;
  }
}

// Drops the callbacks without running them, for callers that no longer want an outcome. A new slot
// has to be added to this list, or it would survive the clearing.
void AdManager::ClearADCallbacks() {
  for (Callback* slot : {&_entry_Callback, &_roomChange_Callback, &_minigameFinished_Callback,
                         &_itemClaim_EarnedCallback, &_minigamePowerup_EarnedCallback, &_minigameRetry_EarnedCallback,
                         &_minigameRetry_FailCallback, &_eggSpeedup_EarnedCallback, &_eggSpeedup_FailCallback})
    *slot = nullptr;
}

/*
 * Simulates an ad network on one shared state: requests are logged at once, outcomes are read from
 * the unit's script, and callbacks are queued for a later frame. A load must have filled before
 * Show does anything. Reset raises a generation number, which silences callbacks queued earlier.
 */
#include "platform/services/AdMobNetwork.h"

#include "platform/services/MainThread.h"

namespace services::admob {
namespace {
struct State {
  std::vector<std::string> calls;
  std::vector<RequestConfiguration> configs;
  std::map<std::string, UnitScript> scripts;
  bool initialized = false;
  int generation = 0;  // callbacks of a reset network are dropped
};
State& S() {
  static State s;
  return s;
}
// Later in the main thread, unless the network was reset in between.
void Later(std::function<void()> fn) {
  // Captured when queued: work queued under generation 3 is skipped if Reset has moved it to 4 by
  // the time it runs.
  int gen = S().generation;
  RunNextFrame([gen, fn = std::move(fn)] {
    if (S().generation == gen) fn();
  });
}
}  // namespace

void AdObject::LoadAd() {
  if (destroyed_ || loading_) return;
  S().calls.push_back("load " + adUnitId_);
  loading_ = true;
  LoadOutcome outcome = Network::Script(adUnitId_).load;
  // loading_ stays true here, so a pending object ignores further LoadAd calls.
  if (outcome == LoadOutcome::Pending) return;
  // The queued lambda shares ownership, so the object lives until its callback has run even if the
  // caller lets go of it.
  auto self = shared_from_this();
  Later([self, outcome] {
    self->loading_ = false;
    if (self->destroyed_) return;
    if (outcome == LoadOutcome::Fill) {
      self->loaded_ = true;
      if (self->OnAdLoaded) self->OnAdLoaded();
    } else if (self->OnAdFailedToLoad) {
      self->OnAdFailedToLoad(AdError{ErrorCode::NoFill, "No fill"});
    }
  });
}

void AdObject::Show() {
  if (!IsLoaded()) return;
  S().calls.push_back("show " + adUnitId_);
  loaded_ = false;  // an ad object shows once
  // Taken by value, so editing the script before the callback runs does not change this show.
  UnitScript script = Network::Script(adUnitId_);
  auto self = shared_from_this();
  Later([self, script] {
    if (script.show == ShowOutcome::Fail) {
      if (self->rewarded_ && self->OnAdFailedToShow)
        self->OnAdFailedToShow(AdError{ErrorCode::InternalError, "Failed to show"});
      return;
    }
    if (self->OnAdOpening) self->OnAdOpening();
    if (self->rewarded_ && script.reward && self->OnUserEarnedReward) self->OnUserEarnedReward(Reward{"coins", 1});
    if (self->OnAdClosed) self->OnAdClosed();
  });
}

void AdObject::Destroy() {
  if (destroyed_) return;
  S().calls.push_back("destroy " + adUnitId_);
  destroyed_ = true;
}

void Network::SetRequestConfiguration(const RequestConfiguration& config) {
  S().calls.push_back("config");
  S().configs.push_back(config);
}

void Network::Initialize(std::function<void()> onComplete) {
  S().calls.push_back("init");
  Later([onComplete = std::move(onComplete)] {
    S().initialized = true;
    S().calls.push_back("init done");
    if (onComplete) onComplete();
  });
}

std::shared_ptr<AdObject> Network::CreateInterstitial(const std::string& adUnitId) {
  S().calls.push_back("create " + adUnitId);
  return std::make_shared<AdObject>(adUnitId, false);
}

std::shared_ptr<AdObject> Network::CreateRewarded(const std::string& adUnitId) {
  S().calls.push_back("create " + adUnitId);
  return std::make_shared<AdObject>(adUnitId, true);
}

void Network::Reset() {
  State& s = S();
  // The counter has to survive the wipe; back at 0, old callbacks could match the fresh state.
  int gen = s.generation + 1;
  s = State{};
  s.generation = gen;
}

// An unknown unit gets a default entry here: fill, complete, reward.
UnitScript& Network::Script(const std::string& adUnitId) { return S().scripts[adUnitId]; }
const std::vector<std::string>& Network::Calls() { return S().calls; }
const std::vector<RequestConfiguration>& Network::Configurations() { return S().configs; }
bool Network::Initialized() { return S().initialized; }

}  // namespace services::admob

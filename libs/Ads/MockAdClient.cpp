/*
 * Simulates an ad network inside the process. ShowVideoAd raises the opened event, puts up an
 * overlay and hands it closures that raise the later events or set the flags the next show reads.
 * The unavailable period is a flag cleared at once and set again from a timer's own thread, which
 * sleeps on a condition variable between starts.
 */
#include "libs/Ads/MockAdClient.h"

#include <fmt/format.h>

#include "libs/Ads/MockAdView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ZNT::Ads {

OneShotTimer::OneShotTimer(std::chrono::milliseconds period, std::function<void()> onElapsed)
    : period_(period), onElapsed_(std::move(onElapsed)), thread_([this] { Run(); }) {}

OneShotTimer::~OneShotTimer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  // Wakes either wait in Run; the join then lets a callback in progress finish. The callback must
  // not destroy its own timer, as a thread cannot join itself.
  wake_.notify_all();
  thread_.join();
}

void OneShotTimer::Start() {
  {
    std::lock_guard lock(mutex_);
    due_ = std::chrono::steady_clock::now() + period_;
    armed_ = true;
  }
  wake_.notify_all();
}

void OneShotTimer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || armed_; });
    if (quit_) return;
    // A Start during the wait moves due_ on, so waking at the old time finds the predicate false
    // and armed_ still set, and the loop waits again: with a period of 5 s, started at 0 s and
    // again at 3 s, it fires at 8 s.
    if (wake_.wait_until(lock, due_, [this] { return quit_ || std::chrono::steady_clock::now() >= due_; })) {
      if (quit_) return;
      armed_ = false;
      // The callback runs unlocked so that it or another thread can call Start meanwhile; armed_
      // was cleared before, so that start is kept.
      lock.unlock();
      onElapsed_();
      lock.lock();
    }
  }
}

namespace {
std::atomic<long long> g_unavailableMs{MockAdClient::AdUnavailableSeconds * 1000LL};
}

void MockAdClient::SetUnavailablePeriodForTests(std::chrono::milliseconds period) { g_unavailableMs = period.count(); }

void MockAdClient::Initialize(std::shared_ptr<AdsSettings> settings_, const TargetingData& /*targetingData*/,
                              std::function<void()> onEnd) {
  adUnavailableTimer = std::make_unique<OneShotTimer>(std::chrono::milliseconds(g_unavailableMs.load()),
                                                      [this] { IsAdAvailable = true; });
  if (engine::Engine::Exists()) MockAdView::RegisterTemplates();
  settings = std::move(settings_);
  if (onEnd) onEnd();
}

bool MockAdClient::IsVideoAdAvailable(std::string_view /*id*/) { return IsAdAvailable; }

void MockAdClient::StartAdUnavailablePeriod() {
  IsAdAvailable = false;
  if (adUnavailableTimer) adUnavailableTimer->Start();
}

void MockAdClient::ShowVideoAd(std::string_view id) {
  if (!IsAdAvailable) return;
  const AdMetadata* found = settings ? (*settings)[id] : nullptr;
  if (!found) {
    engine::Log::Warning(fmt::format("[MockAdClient] No placement {}", id));
    return;
  }
  AdMetadata placement = *found;  // the overlay outlives this call
  if (ShouldFailToShow) {
    // Cleared before the event, so a handler that shows again at once is not failed a second time.
    ShouldFailToShow = false;
    adFailedToShow_.Raise(placement);
    return;
  }
  engine::SceneObject* overlay = engine::Instantiate(MockAdViewResourcesPath);
  MockAdView* view = overlay ? overlay->GetComponent<MockAdView>() : nullptr;
  if (overlay) {
    overlay->SetName(MockAdView::kObjectName);
    engine::MarkPersistent(overlay);  // a network ad stays over scene changes too
  }
  adOpened_.Raise(placement);
  std::vector<MockAdOption> options;
  if (placement.type == AdType::Rewarded)
    options.push_back({"Reward", "Reward Earned", [this, placement] { adRewardEarned_.Raise(placement); }});
  options.push_back(
      {"FailToShow", "Fail To Show - on next available ad show attempt", [this] { ShouldFailToShow = true; }});
  options.push_back({"Unavailable", fmt::format("Ad Unavailable - for {0} seconds", AdUnavailableSeconds),
                     [this] { StartAdUnavailablePeriod(); }});
  auto close = [this, placement] { adClosed_.Raise(placement); };
  if (view) view->Show(placement.id, std::move(close), std::move(options));
}

}  // namespace ZNT::Ads

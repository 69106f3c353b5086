#pragma once
// The test client: shows no network ad but an overlay naming the placement,
// whose ticked options decide what happens at its close (reward earned, the
// next show fails, ads unavailable for a while). It raises the library's
// events as an adapter would, all on the main thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "libs/Ads/AdsSettings.h"
#include "libs/Ads/IAdClient.h"

namespace ZNT::Ads {

// Fires once on its own thread after its period; starting it again while it
// runs restarts the period.
class OneShotTimer {
 public:
  OneShotTimer(std::chrono::milliseconds period, std::function<void()> onElapsed);
  ~OneShotTimer();
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;
  void Start();

 private:
  void Run();
  std::chrono::milliseconds period_;
  std::function<void()> onElapsed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::chrono::steady_clock::time_point due_{};
  bool armed_ = false;
  bool quit_ = false;
  std::thread thread_;
};

class MockAdClient : public AdClientEvents {
 public:
  static constexpr const char* AdClientId = "Mock";
  static constexpr const char* MockAdViewResourcesPath = "MockAdClient/MockAdView";
  static constexpr int AdUnavailableSeconds = 5;

  void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                  std::function<void()> onEnd) override;
  bool IsVideoAdAvailable(std::string_view id) override;
  void ShowVideoAd(std::string_view id) override;
  void StartAdUnavailablePeriod();

  // Set from the overlay and from the timer's thread.
  std::atomic<bool> IsAdAvailable{true};
  bool ShouldFailToShow = false;

  // Tests shorten the unavailable period; takes effect at the next Initialize.
  static void SetUnavailablePeriodForTests(std::chrono::milliseconds period);

 private:
  std::shared_ptr<AdsSettings> settings;
  std::unique_ptr<OneShotTimer> adUnavailableTimer;
};

}  // namespace ZNT::Ads

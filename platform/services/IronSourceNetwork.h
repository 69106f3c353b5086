#pragma once
// A stand-in for the IronSource-style mediation client: one interstitial and
// one rewarded-video stream for the whole app. Calls may come from any
// thread; every event is raised on the network's own worker thread, as the
// real client does, so listeners must move their work to the main thread.
// Tests script fill, failures and rewards and read back what was asked.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace services::ironsource {

struct Error {
  int Code = 0;
  std::string Description;
};
// Codes the stand-in reports.
constexpr int kNoFill = 509;
constexpr int kShowFailed = 520;

// A listener list safe to change and raise from any thread; listeners run on
// the raising thread, outside the lock.
template <typename... Args>
class NetworkEvent {
 public:
  int Add(std::function<void(Args...)> fn) {
    std::lock_guard l(m_);
    int id = ++next_;
    list_.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int id) {
    std::lock_guard l(m_);
    std::erase_if(list_, [id](const auto& e) { return e.first == id; });
  }
  void Clear() {
    std::lock_guard l(m_);
    list_.clear();
  }
  void Raise(Args... args) {
    std::vector<std::pair<int, std::function<void(Args...)>>> copy;
    {
      std::lock_guard l(m_);
      copy = list_;
    }
    for (auto& e : copy) e.second(args...);
  }

 private:
  std::mutex m_;
  int next_ = 0;
  std::vector<std::pair<int, std::function<void(Args...)>>> list_;
};

enum class LoadOutcome { Fill, Fail, Pending };

struct Script {
  LoadOutcome interstitialLoad = LoadOutcome::Fill;
  bool rewardedAvailable = true;
  bool failShow = false;  // the next shows fail
  bool reward = true;     // a rewarded video is watched to its reward
};

struct Record {
  int initCalls = 0;
  bool initializedWithKey = false;  // the key itself is never kept
  std::vector<bool> pauses;
  std::vector<bool> consents;
  std::map<std::string, std::string> metaData;
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
};

class Network {
 public:
  static void Init(const std::string& appKey);
  static void OnApplicationPause(bool paused);
  static void SetConsent(bool consent);
  static void SetMetaData(const std::string& key, const std::string& value);
  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo();

  static NetworkEvent<>& InterstitialReady();
  static NetworkEvent<const Error&>& InterstitialLoadFailed();
  static NetworkEvent<>& InterstitialOpened();
  static NetworkEvent<>& InterstitialClosed();
  static NetworkEvent<const Error&>& InterstitialShowFailed();
  static NetworkEvent<>& RewardedVideoOpened();
  static NetworkEvent<>& RewardedVideoClosed();
  static NetworkEvent<const std::string&>& RewardedVideoRewarded();  // the network's placement name
  static NetworkEvent<const Error&>& RewardedVideoShowFailed();

  // Tests. Reset drops listeners, script and record (after a Flush).
  static void Reset();
  static void SetScript(const Script& script);
  static Record GetRecord();
  // Waits until the worker has raised every event queued so far.
  static void Flush();
  // Whether the calling thread is the network's worker.
  static bool OnWorkerThread();
};

}  // namespace services::ironsource

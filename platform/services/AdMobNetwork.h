#pragma once
// A stand-in for the AdMob-style ad network client: a global request
// configuration, an initialisation with a completion callback and one ad
// object per load. Every callback arrives on the main thread in a later frame,
// as the real client delivers them. Tests script the outcome per ad unit and
// read back what the network was asked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services::admob {

enum class Tag { Unspecified, True, False };

struct RequestConfiguration {
  std::string MaxAdContentRating;  // "G", "PG", "T", "MA"; empty: none set
  Tag TagForUnderAgeOfConsent = Tag::Unspecified;
  Tag TagForChildDirectedTreatment = Tag::Unspecified;
  // The player declined ad targeting: only non-personalised ads may serve.
  bool NonPersonalizedAds = false;
};

// Codes as the network reports them.
enum class ErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyShown = 4 };
struct AdError {
  ErrorCode Code = ErrorCode::InternalError;
  std::string Message;
};
struct Reward {
  std::string Type;
  double Amount = 0;
};

enum class LoadOutcome { Fill, Fail, Pending };
enum class ShowOutcome { Complete, Fail };
// What the network does with the ads of one unit.
struct UnitScript {
  LoadOutcome load = LoadOutcome::Fill;
  ShowOutcome show = ShowOutcome::Complete;
  bool reward = true;  // a rewarded ad is watched to its reward
};

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  AdObject(std::string adUnitId, bool rewarded) : adUnitId_(std::move(adUnitId)), rewarded_(rewarded) {}
  const std::string& AdUnitId() const { return adUnitId_; }
  bool IsRewarded() const { return rewarded_; }

  // Subscriptions: one handler each; an empty function unsubscribes.
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void(const AdError&)> OnAdFailedToShow;   // rewarded only
  std::function<void(const Reward&)> OnUserEarnedReward;  // rewarded only

  void LoadAd();  // a default request, no extras
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  void Show();
  void Destroy();  // interstitials only, as the network offers it

 private:
  std::string adUnitId_;
  bool rewarded_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
};

class Network {
 public:
  // Main thread only.
  static void SetRequestConfiguration(const RequestConfiguration& config);
  static void Initialize(std::function<void()> onComplete);
  static std::shared_ptr<AdObject> CreateInterstitial(const std::string& adUnitId);
  static std::shared_ptr<AdObject> CreateRewarded(const std::string& adUnitId);

  // Tests.
  static void Reset();
  static UnitScript& Script(const std::string& adUnitId);
  // One line per call, in order: "config", "init", "init done", "create <unit>",
  // "load <unit>", "show <unit>", "destroy <unit>".
  static const std::vector<std::string>& Calls();
  static const std::vector<RequestConfiguration>& Configurations();
  static bool Initialized();
};

}  // namespace services::admob

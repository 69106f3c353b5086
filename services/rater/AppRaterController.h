#pragma once
// Decides whether the rate-the-app window may show now. The settings come
// from the plug-in parameters ("apprater_" keys) and are replaced once per
// run by a downloaded document with the same keys; named conditions compare
// the game's counters with targets from those settings. The game supplies
// the window's hooks (readiness, launch, rated, skipped too often).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Event.h"
#include "services/rater/Condition.h"
#include "services/rater/RaterEnums.h"

namespace ZNT::Rater::Controller {

class AppRaterController {
 public:
  struct AnalyticsEvent {
    std::string category;
    std::string action;
    // "category|action"; a text without '|' is a category with no action,
    // an empty text no event.
    static std::optional<AnalyticsEvent> FromText(const std::string& text);
    bool operator==(const AnalyticsEvent&) const = default;
  };
  using TargetValue = std::variant<int, bool, std::string>;
  using Values = std::map<std::string, std::string>;

  static inline engine::Event<> RaterWillOpen;

  // Base values, then the remote document unless already rated or the
  // download is switched off.
  static void Init();

  static void SetRaterLaunchAction(std::function<void()> action) { launchRaterWindow = std::move(action); }
  static void SetRaterHasRatedFunc(std::function<bool()> f) { alreadyRated = std::move(f); }
  static void SetRaterHasSkippedTooMuchTimes(std::function<bool()> f) { skippedTooMuchTimes = std::move(f); }
  static void SetRaterWindowReadinessGetter(std::function<bool()> f) { isRaterWindowReady = std::move(f); }
  static void SetConfigUrlOverride(std::string url) { jsonUrlOverride = std::move(url); }
  static void SetConfigOverride(const std::string& json, const std::string& configSource);

  static void SetCondition(const std::string& conditionName, std::function<int()> gameValueGetter,
                           ConditionOperator op);
  static void SetCondition(const std::string& conditionName, std::function<bool()> gameValueGetter,
                           ConditionOperator op);

  static RaterShowResult CanShowRaterForTrigger(const std::string& trigger);
  static bool ShowAppRater(const std::string& trigger);

  static void TryLaunchInAppReview(std::function<void()> inAppReviewNotFound);
  static void InAppReviewNotFound();

  static std::optional<AnalyticsEvent> GetAnalyticsEventFor(RaterResult result);

  static const std::string& ReviewUrl() { return reviewUrl; }
  static std::optional<bool> ConfigReceived() { return configReceived; }
  static int RaterWindowVariant() { return raterWindowVariant; }
  static const std::string& RaterFeedbackMail() { return raterFeedbackMail; }
  static int RateRewardSoft() { return rateRewardSoft; }
  static int RateRewardHard() { return rateRewardHard; }
  static bool InAppReviewApiEnabled() { return inAppReviewApiEnabled; }
  static int MaxSkipsToDisable() { return maxSkipsToDisable; }
  static bool ShownInSession() { return shownInSession; }

  static std::string GetDebugString();

  // The plug-in parameters' "apprater_" pairs, applied.
  static void LoadInitialValues();
  static void LoadValues(const Values& values);
  static void SetConfig(const std::string& json, const std::string& configSource);
  static void DownloadConfig();

  // Everything back to its start value, as at the start of a run (a second
  // game in one process).
  static void Reset();

 private:
  template <class T>
  static void Register(const std::string& name, std::function<T()> gameValueGetter, ConditionOperator op);

  static inline std::string raterTrigger;
  static inline std::string jsonUrl;
  static inline std::string jsonUrlOverride;
  static inline bool raterEnabled = true;
  static inline std::string currentConfigName;
  static inline std::string reviewUrl;
  static inline std::optional<AnalyticsEvent> analyticsEventLater, analyticsEventLow, analyticsEventHigh,
      analyticsEventCameBackAfterHigh;
  static inline bool shownInSession = false;
  static inline std::function<bool()> isRaterWindowReady;
  static inline std::function<void()> launchRaterWindow;
  static inline std::function<bool()> alreadyRated;
  static inline std::function<bool()> skippedTooMuchTimes;
  static inline bool disableDownload = false;
  static inline int maxSkipsToDisable = 0;
  static inline std::function<void()> onInAppReviewNotFound;
  // In registration order: the show check walks them in that order.
  static inline std::vector<std::pair<std::string, std::unique_ptr<ICondition>>> conditions;
  static inline std::map<std::string, TargetValue> targetValues;
  static inline std::vector<std::string> requiredKeys;
  static inline std::optional<bool> configReceived;
  static inline bool debugConfigDownloadAttempted = false;
  static inline std::optional<bool> debugConfigValid;
  static inline int raterWindowVariant = 0;
  static inline std::string raterFeedbackMail;
  static inline int rateRewardSoft = 0;
  static inline int rateRewardHard = 0;
  static inline bool inAppReviewApiEnabled = false;
};

}  // namespace ZNT::Rater::Controller

/*
 * Turns the player's answer in the rating popup into stored state that decides whether the popup
 * may come back. A derived game class passes its counters and window hooks through the protected
 * set-up, which loads the stored answers and registers callbacks with the static
 * AppRaterController. The controller then asks back through those callbacks whether the player has
 * rated or skipped too often, while show requests and settings are forwarded to it. Each of the
 * three answer methods reports to analytics, changes the state and saves it, and a high answer
 * also leads to the store. The set-up has to run before answers are taken, because until then the
 * fields hold their defaults and a save would overwrite what was stored.
 */
#pragma once
// The component a game uses the rating library through: it remembers whether
// the player rated and how often the player said "later" (preferences
// "Rater" and "RaterSkips"), feeds the controller with the game's four
// counters and window hooks, takes the three answers and hands a high rating
// to the store.
#include <functional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "services/rater/AppRaterController.h"

namespace ZNT::Rater::Standard {

// T is the deriving class itself, so Instance() can create and return the game's own type without
// a cast, and each T gets a separate static instance.
template <class T>
class StandardRaterBase : public engine::Component {
 public:
  static constexpr const char* kObjectName = "StandardRater";
  // Both keys name values already stored on players' devices: under a changed key Load() finds
  // nothing and falls back to "not rated, no skips".
  static constexpr const char* PrefsKey = "Rater";
  static constexpr const char* SkippedTimesPrefsKey = "RaterSkips";
  // Lies outside the range of real counts, which start at 0 and only go up, so one stored integer
  // holds both the count and the disabled state.
  static constexpr int DisabledBySkipsValue = -1;

  using AnalyticsAction = std::function<void(const std::string& category, const std::string& action)>;
  using AppRaterController = ZNT::Rater::Controller::AppRaterController;

  // Made on first use, on a scene object that outlives scene loads; empty
  // once the game has ended.
  static T* Instance() {
    if (T* t = instance.get()) return t;
    if (!engine::Engine::Exists() || engine::Engine::Get().hasQuit()) return nullptr;
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    engine::MarkPersistent(object);
    instance = object->template AddComponent<T>();
    return instance.get();
  }

  // An override in a derived class hides the protected six-argument Init by name, so it has to
  // call that one qualified with the base class.
  virtual void Init() = 0;

  // Every result other than Ok becomes false here; GetDebugResultForTrigger gives the actual
  // reason.
  bool CanShow(const std::string& trigger) {
    return AppRaterController::CanShowRaterForTrigger(trigger) == RaterShowResult::Ok;
  }
  bool Show(const std::string& trigger) { return AppRaterController::ShowAppRater(trigger); }

  // The answer is reported even when the limit is zero or negative, but then nothing is counted or
  // saved.
  void NoAction() {
    ReportToAnalytics(RaterResult::Later);
    if (MaxSkips() <= 0) return;
    // Once disabled the count stays disabled.
    if (skips != DisabledBySkipsValue) {
      skips += 1;
      // With a limit of 3 the count goes 0, 1, 2 and the third "later" stores -1. Using >= also
      // catches a stored count that is already above a limit lowered since. A limit raised later
      // does not bring the popup back.
      if (skips >= MaxSkips()) skips = DisabledBySkipsValue;
    }
    Save();
  }

  void LowAction() {
    rated = true;
    ReportToAnalytics(RaterResult::Low);
    Save();
  }

  void HighAction() {
    rated = true;
    ReportToAnalytics(RaterResult::High);
    // Set before the store or review dialog opens, so that the resume following it already finds
    // the flag.
    ratedHighAndMinimized = true;
    if (AppRaterController::InAppReviewApiEnabled())
      AppRaterController::TryLaunchInAppReview([] {
        // Looks the component up when the callback runs instead of capturing this, so a component
        // destroyed in the meantime is skipped.
        if (T* self = instance.get()) self->OpenReviewURL();
      });
    else
      OpenReviewURL();
    Save();
  }

  bool HasRatedAlready() const { return rated; }
  bool HasSkippedTooMuchTimes() const { return skips == DisabledBySkipsValue; }

  // The link comes from a downloaded document: only http(s) and store links
  // go to the system, never through a shell.
  void OpenReviewURL() {
    const std::string& url = AppRaterController::ReviewUrl();
    if (!services::Application::IsOpenableUrl(url)) {
      engine::Log::Warning(GetTag() + "The review link is not an http(s) or store link: nothing is opened");
      return;
    }
    services::Application::OpenURL(url);
  }

  // Does nothing until SetAnalyticsAction has supplied a callback; a result for which the
  // controller has no event is only logged.
  void ReportToAnalytics(RaterResult result) {
    if (!analyticsAction) return;
    auto event = AppRaterController::GetAnalyticsEventFor(result);
    if (!event) {
      engine::Log::Info(GetTag() + "Analytics reporting ignored: " + RaterResultName(result));
      return;
    }
    analyticsAction(event->category, event->action);
  }

  void SetAnalyticsAction(AnalyticsAction action) { analyticsAction = std::move(action); }
  void SetParent(engine::SceneObject* parent) { gameObject().SetParent(parent); }
  void SetConfigUrlOverride(const std::string& url) { AppRaterController::SetConfigUrlOverride(url); }
  void SetConfigOverride(const std::string& json, const std::string& source) {
    AppRaterController::SetConfigOverride(json, source);
  }

  int MaxSkips() const { return AppRaterController::MaxSkipsToDisable(); }
  const std::string& ReviewUrl() const { return AppRaterController::ReviewUrl(); }
  int RaterWindowVariant() const { return AppRaterController::RaterWindowVariant(); }
  const std::string& RaterFeedbackMail() const { return AppRaterController::RaterFeedbackMail(); }
  int RateRewardSoft() const { return AppRaterController::RateRewardSoft(); }
  int RateRewardHard() const { return AppRaterController::RateRewardHard(); }

  RaterShowResult GetDebugResultForTrigger(const std::string& trigger) {
    return AppRaterController::CanShowRaterForTrigger(trigger);
  }
  std::string GetDebugString() const {
    std::string skipsText;
    // Tested before the limit, since a stored -1 still blocks the popup when the limit is now 0.
    // Otherwise one skip of three reads "1/3".
    if (HasSkippedTooMuchTimes())
      skipsText = fmt::format("Disabled ({})", MaxSkips());
    else if (MaxSkips() <= 0)
      skipsText = "Not used";
    else
      skipsText = fmt::format("{}/{}", skips, MaxSkips());
    return AppRaterController::GetDebugString() + "\nSkips to disable: " + skipsText;
  }
  virtual std::string GetTag() const { return "[StandardRater] "; }

  bool ratedHighAndMinimizedFlag() const { return ratedHighAndMinimized; }
  int skipCount() const { return skips; }

  void OnApplicationPause(bool paused) override {
    if (paused) return;
    if (ratedHighAndMinimized) ReportToAnalytics(RaterResult::CameBackAfterHigh);
    // Cleared on every resume, so one high rating gives at most one CameBackAfterHigh.
    ratedHighAndMinimized = false;
  }

 protected:
  // The base's set-up: preferences, the controller's hooks and settings,
  // the four conditions (game value >= target) and the window's hooks.
  void Init(std::function<int()> sessionGetter, std::function<int()> gameCounterGetter,
            std::function<int()> gameBalanceGetter, std::function<int()> wonInARowGetter,
            std::function<bool()> canLaunchWindowFunc, std::function<void()> launchWindowAction) {
    // Comes first because the two callbacks registered below answer from the loaded fields.
    Load();
    AppRaterController::SetRaterHasRatedFunc([] {
      T* self = instance.get();
      return self && self->HasRatedAlready();
    });
    AppRaterController::SetRaterHasSkippedTooMuchTimes([] {
      T* self = instance.get();
      return self && self->HasSkippedTooMuchTimes();
    });
    AppRaterController::Init();
    const auto op = ZNT::Rater::Controller::ConditionOperator::GEqualThan;
    AppRaterController::SetCondition("apprater_cond_gamesession", std::move(sessionGetter), op);
    AppRaterController::SetCondition("apprater_cond_game_counter", std::move(gameCounterGetter), op);
    AppRaterController::SetCondition("apprater_cond_minimum_game_balance", std::move(gameBalanceGetter), op);
    AppRaterController::SetCondition("apprater_cond_minimum_win_in_row", std::move(wonInARowGetter), op);
    AppRaterController::SetRaterWindowReadinessGetter(std::move(canLaunchWindowFunc));
    AppRaterController::SetRaterLaunchAction(std::move(launchWindowAction));
  }

  void Load() {
    // Only a stored 1 counts as rated; a missing key or any other number does not.
    rated = storage::PreferenceStore::GetInt(PrefsKey, 0) == 1;
    skips = storage::PreferenceStore::GetInt(SkippedTimesPrefsKey, 0);
  }
  // Written through at once: an answer must survive the game being killed
  // right after it.
  void Save() {
    storage::PreferenceStore::SetInt(PrefsKey, rated ? 1 : 0);
    storage::PreferenceStore::SetInt(SkippedTimesPrefsKey, skips);
    storage::PreferenceStore::Save();
  }

  static inline engine::Ref<T> instance;
  // True after a low or a high answer alike; no answer sets it back.
  bool rated = false;
  int skips = 0;
  // Kept in memory only, so a return after the game was killed is not reported.
  bool ratedHighAndMinimized = false;
  AnalyticsAction analyticsAction;
};

}  // namespace ZNT::Rater::Standard

/*
 * Decides whether the rating window may open and opens it at most once per session. Init loads the
 * built-in parameters and may then download a JSON document, which SetConfig either applies as a
 * whole or refuses, going back to the built-in values. Both sources pass through LoadValues, which
 * fills the settings and the target table. The game supplies callbacks and registers conditions,
 * which look up their targets in that table at each check. ShowAppRater asks
 * CanShowRaterForTrigger and acts only on Ok. All of this state is static and lasts until Reset.
 */
#include "services/rater/AppRaterController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/engine/Log.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "services/rater/DownloadManager.h"
#include "services/rater/ReviewTest.h"

namespace ZNT::Rater::Controller {
namespace {
constexpr const char* kTag = "[AppRaterController] ";
constexpr const char* kPrefix = "apprater_";

// A downloaded document must carry each of these with a non-empty value. The controller works on
// its own copy, which LoadValues extends with condition keys; this list stays as it is, so Reset
// can restore it.
const std::vector<std::string>& InitialRequiredKeys() {
  static const std::vector<std::string> keys{"apprater_config_id",
                                             "apprater_cond_gamesession",
                                             "apprater_cond_game_counter",
                                             "apprater_cond_minimum_game_balance",
                                             "apprater_cond_minimum_win_in_row",
                                             "apprater_trigger",
                                             "apprater_enabled",
                                             "apprater_config_url",
                                             "apprater_link"};
  return keys;
}

// Returns a view into the caller's text, valid only as long as that text. The casts matter:
// isspace is undefined for a negative char, which non-ASCII bytes can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A whole integer in int's range, blanks around it allowed, as a number
// typed into the configuration would be.
std::optional<int> ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes a minus sign but neither a plus nor leading blanks, so both are removed
  // beforehand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: " 42 " gives 42, while "12abc" stops early and "3000000000"
  // overflows int, and both give nothing.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// More lenient than the condition values, which must be exactly "true" or "false": here " TRUE "
// is true. Anything else, such as "1", is no answer rather than false.
std::optional<bool> ParseBoolAnyCase(std::string_view text) {
  std::string s(Trim(text));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

const std::string* Find(const AppRaterController::Values& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

// A missing key and an empty value look the same to the caller.
std::string Text(const AppRaterController::Values& values, const std::string& key) {
  const std::string* v = Find(values, key);
  return v ? *v : std::string();
}

// A missing, malformed or out-of-range number becomes 0, so a bad optional setting never causes a
// document to be refused.
int IntOr0(const AppRaterController::Values& values, const std::string& key) {
  const std::string* v = Find(values, key);
  return v ? ParseInt(*v).value_or(0) : 0;
}

std::optional<AppRaterController::AnalyticsEvent> Event(const AppRaterController::Values& values,
                                                        const std::string& key) {
  const std::string* v = Find(values, key);
  return v ? AppRaterController::AnalyticsEvent::FromText(*v) : std::nullopt;
}

std::string BoolText(bool b) { return b ? "true" : "false"; }
std::string OptionalText(const std::optional<bool>& b) { return b ? BoolText(*b) : "-"; }

// Why a document is refused: its shape, or its content.
struct FormatError {
  std::string message;
};
// Told apart from FormatError only for the log line; both end in the same reload. Neither derives
// from std::exception, so a handler for that type would not catch them.
struct ContentError {
  std::string message;
};
}  // namespace

// The name is what stands before the first bar, the second part what stands between the first and
// second; the rest is dropped. "rate|low|x" gives "rate" and "low", a plain "rate" leaves the
// second part empty, and an empty text means no event.
std::optional<AppRaterController::AnalyticsEvent> AppRaterController::AnalyticsEvent::FromText(
    const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t bar = text.find('|');
  if (bar == std::string::npos) return AnalyticsEvent{text, ""};
  size_t next = text.find('|', bar + 1);
  return AnalyticsEvent{text.substr(0, bar), text.substr(bar + 1, next == std::string::npos ? next : next - bar - 1)};
}

// Drops the game's callbacks, listeners and conditions too, so the game has to set them again
// before the next use. Clearing configReceived together with the attempted flag matters: an unset
// result with the flag still up would read as a download in progress.
void AppRaterController::Reset() {
  RaterWillOpen.Clear();
  raterTrigger.clear();
  jsonUrl.clear();
  jsonUrlOverride.clear();
  raterEnabled = true;
  currentConfigName.clear();
  reviewUrl.clear();
  analyticsEventLater = analyticsEventLow = analyticsEventHigh = analyticsEventCameBackAfterHigh = std::nullopt;
  shownInSession = false;
  isRaterWindowReady = nullptr;
  launchRaterWindow = nullptr;
  alreadyRated = nullptr;
  skippedTooMuchTimes = nullptr;
  disableDownload = false;
  maxSkipsToDisable = 0;
  onInAppReviewNotFound = nullptr;
  conditions.clear();
  targetValues.clear();
  requiredKeys = InitialRequiredKeys();
  configReceived = std::nullopt;
  debugConfigDownloadAttempted = false;
  debugConfigValid = std::nullopt;
  raterWindowVariant = 0;
  raterFeedbackMail.clear();
  rateRewardSoft = 0;
  rateRewardHard = 0;
  inAppReviewApiEnabled = false;
}

void AppRaterController::Init() {
  if (requiredKeys.empty()) requiredKeys = InitialRequiredKeys();
  // Comes before the download because the address is among these values, and so that usable
  // settings are in place if the download fails.
  LoadInitialValues();
  // alreadyRated has to be set before Init to have a say here; an unset callback counts as not
  // rated.
  bool rated = alreadyRated && alreadyRated();
  if (!rated && !disableDownload) DownloadConfig();
}

// Init reads the flag, so this holds back only a download that has not begun. The text goes
// through the same checks as a remote one.
void AppRaterController::SetConfigOverride(const std::string& json, const std::string& configSource) {
  disableDownload = true;
  SetConfig(json, configSource);
}

// Ties a game value to the target of the same name. T must be the type LoadValues stored for that
// key: a target written as "5" is an int, so a bool condition on it finds no target.
template <class T>
void AppRaterController::Register(const std::string& name, std::function<T()> gameValueGetter, ConditionOperator op) {
  // Logged but not refused: the condition is kept, since a document loaded later can still bring
  // the key. Registering after the initial values are loaded avoids the message for keys they
  // contain.
  if (!targetValues.count(name)) engine::Log::Error("Key not found: " + name);
  auto condition = std::make_unique<Condition<T>>();
  condition->name = name;
  condition->gameValueGetter = std::move(gameValueGetter);
  // Read at every check: a later document moves the target.
  condition->targetValueGetter = [name]() -> std::optional<T> {
    auto it = targetValues.find(name);
    if (it == targetValues.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  };
  condition->SetComparisonOperator(op);
  // One condition per name: registering again replaces the old one in its place, so the order of
  // checks stays the same.
  for (auto& [n, c] : conditions)
    if (n == name) {
      c = std::move(condition);
      return;
    }
  conditions.emplace_back(name, std::move(condition));
}

// Pass a typed std::function rather than a bare lambda: one returning int or bool converts to both
// overloads, and the call would be ambiguous.
void AppRaterController::SetCondition(const std::string& conditionName, std::function<int()> gameValueGetter,
                                      ConditionOperator op) {
  Register<int>(conditionName, std::move(gameValueGetter), op);
}

void AppRaterController::SetCondition(const std::string& conditionName, std::function<bool()> gameValueGetter,
                                      ConditionOperator op) {
  Register<bool>(conditionName, std::move(gameValueGetter), op);
}

// Returns the first obstacle found, so the order decides which reason is reported when several
// apply. An unset callback never blocks: without isRaterWindowReady, for instance, the window
// counts as ready.
RaterShowResult AppRaterController::CanShowRaterForTrigger(const std::string& trigger) {
  // Waits only while a started download has no result. A failed one sets configReceived to false
  // and a skipped one never raises the flag, so in both cases the checks go on with the values
  // already loaded.
  if (!configReceived && debugConfigDownloadAttempted) return RaterShowResult::ConfigBeingDownloaded;
  if (shownInSession) return RaterShowResult::AlreadyShown;
  if (!raterEnabled) return RaterShowResult::IsNotEnabled;
  if (trigger != raterTrigger) return RaterShowResult::InactiveTrigger;
  if (alreadyRated && alreadyRated()) return RaterShowResult::AlreadyRated;
  if (skippedTooMuchTimes && skippedTooMuchTimes()) return RaterShowResult::SkippedTooManyTimes;
  if (isRaterWindowReady && !isRaterWindowReady()) return RaterShowResult::WindowNotReady;
  if (!net::Connectivity::IsOnline()) return RaterShowResult::NoConnection;
  // Every condition must hold and the first that does not ends the check; with none registered the
  // answer is Ok.
  for (auto& [name, condition] : conditions)
    if (!condition->IsSatisfied()) return RaterShowResult::ConditionsNotSatisfied;
  return RaterShowResult::Ok;
}

bool AppRaterController::ShowAppRater(const std::string& trigger) {
  if (CanShowRaterForTrigger(trigger) != RaterShowResult::Ok) return false;
  // Set before the listeners and the launcher run, so one that calls back into ShowAppRater is
  // told AlreadyShown instead of opening a second window. It stays set even when no launcher is
  // assigned.
  shownInSession = true;
  RaterWillOpen.Raise();
  if (launchRaterWindow) launchRaterWindow();
  return true;
}

void AppRaterController::TryLaunchInAppReview(std::function<void()> inAppReviewNotFound) {
  // Stored before anything starts, because InAppReviewNotFound reads it, directly so in the branch
  // without a ReviewTest. It stays stored until the next call or Reset.
  onInAppReviewNotFound = std::move(inAppReviewNotFound);
  if (ReviewTest* review = ReviewTest::Instance())
    review->StartTest();
  else
    InAppReviewNotFound();
}

void AppRaterController::InAppReviewNotFound() {
  if (onInAppReviewNotFound) onInAppReviewNotFound();
}

std::optional<AppRaterController::AnalyticsEvent> AppRaterController::GetAnalyticsEventFor(RaterResult result) {
  switch (result) {
    case RaterResult::NotShown: return std::nullopt;
    case RaterResult::Later: return analyticsEventLater;
    case RaterResult::Low: return analyticsEventLow;
    case RaterResult::High: return analyticsEventHigh;
    case RaterResult::CameBackAfterHigh: return analyticsEventCameBackAfterHigh;
  }
  // Reached only by a value outside the cases above; it is logged and treated as Later. A result
  // with no event configured returns nothing from its own case.
  engine::Log::Warning(std::string(kTag) + "Analytics fallen through: " + RaterResultName(result));
  return analyticsEventLater;
}

// A dash stands for an optional flag not known yet: during a download both the received and the
// valid line show one.
std::string AppRaterController::GetDebugString() {
  std::string s;
  s += "Config download attempted: " + BoolText(debugConfigDownloadAttempted) + "\n";
  s += "Received config: " + OptionalText(configReceived) + "\n";
  s += "Config valid: " + OptionalText(debugConfigValid) + "\n";
  s += "Config name: " + currentConfigName + "\n";
  s += "Review url: " + reviewUrl + "\n";
  s += "Condition count: " + std::to_string(conditions.size()) + "\n";
  s += "Trigger: " + raterTrigger + "\n";
  for (auto& [name, condition] : conditions) s += name + " => " + condition->GetDebugString() + "\n";
  s += "Variant: " + std::to_string(raterWindowVariant) + "\n";
  s += "Mail: " + raterFeedbackMail + "\n";
  return s;
}

void AppRaterController::LoadInitialValues() {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "apprater_link" passes, "my_apprater_link" does not.
  LoadValues(ProjectPluginParameters::ParameterManager::Instance().GetAll(
      [](const std::string& key) { return key.rfind(kPrefix, 0) == 0; }));
}

// Serves the built-in values and accepted documents alike. The fixed settings are overwritten,
// while targets are only added or replaced: a condition key absent from `values` keeps its former
// target.
void AppRaterController::LoadValues(const Values& values) {
  if (requiredKeys.empty()) requiredKeys = InitialRequiredKeys();
  for (const auto& [key, value] : values) {
    if (key.find("_cond_") == std::string::npos) continue;
    // Once seen, a condition key is required of every later document, so none can silently leave
    // out a target the game relies on.
    if (std::find(requiredKeys.begin(), requiredKeys.end(), key) == requiredKeys.end()) requiredKeys.push_back(key);
    // The stored type follows the spelling: "true" becomes a bool, "10" an int, and "True" or
    // "3.5" a string, which no int or bool condition accepts as its target.
    if (value == "true" || value == "false") {
      targetValues[key] = value == "true";
    } else if (std::optional<int> n = ParseInt(value)) {
      targetValues[key] = *n;
    } else {
      engine::Log::Warning(std::string(kTag) + "Treating key: " + key + " as string");
      targetValues[key] = value;
    }
  }
  currentConfigName = Text(values, "apprater_config_id");
  raterTrigger = Text(values, "apprater_trigger");
  jsonUrl = Text(values, "apprater_config_url");
  const std::string enabled = Text(values, "apprater_enabled");
  // Exact spellings only; a missing key or "True" switches the rater off, although Reset starts it
  // enabled.
  raterEnabled = enabled == "true" || enabled == "YES";
  reviewUrl = Text(values, "apprater_link");

  maxSkipsToDisable = IntOr0(values, "apprater_not_now_never_show");
  raterWindowVariant = IntOr0(values, "apprater_kind");
  // Unlike the settings around it, a missing address keeps the previous one.
  if (const std::string* mail = Find(values, "apprater_mail")) raterFeedbackMail = *mail;
  // A reward is paid as given: a negative one would read as a debit.
  rateRewardSoft = std::max(0, IntOr0(values, "apprater_reward_soft"));
  rateRewardHard = std::max(0, IntOr0(values, "apprater_reward_hard"));
  const std::string* inApp = Find(values, "apprater_inAppReviewApi_enabled");
  inAppReviewApiEnabled = inApp && ParseBoolAnyCase(*inApp).value_or(false);

  // A missing key yields no event, so nothing from an earlier configuration lingers.
  analyticsEventLater = Event(values, "apprater_analytics_later");
  analyticsEventLow = Event(values, "apprater_analytics_1-3");
  analyticsEventHigh = Event(values, "apprater_analytics_4-5");
  analyticsEventCameBackAfterHigh = Event(values, "apprater_analytics_back-4-5");
}

void AppRaterController::SetConfig(const std::string& json, const std::string& configSource) {
  // Set before the text is checked: even a refused document ends the wait in
  // CanShowRaterForTrigger. debugConfigValid tells the two outcomes apart.
  configReceived = true;
  try {
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // is refused just below.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) throw FormatError{"The text is not a JSON object"};
    Values values;
    for (const auto& [key, value] : doc.items()) {
      // Applies to every key, including unknown ones: "apprater_kind" must be given as "2", and a
      // bare 2 refuses the whole document.
      if (!value.is_string()) throw FormatError{"The value of " + key + " is not a string"};
      values[key] = value.get<std::string>();
    }
    // All checks finish before LoadValues changes anything, so a document is never half applied.
    // It also keeps this loop apart from the additions LoadValues makes to requiredKeys, which
    // could invalidate the iteration.
    for (const std::string& key : requiredKeys) {
      const std::string* v = Find(values, key);
      if (!v) throw ContentError{"No required key in new config: " + key};
      if (v->empty()) throw ContentError{"No value for required key in new config: " + key};
    }
    LoadValues(values);
    debugConfigValid = true;
    return;
  } catch (const FormatError& e) {
    engine::Log::Error(std::string(kTag) + "Invalid " + configSource +
                       " config format, reloading base values\n Message: " + e.message);
  } catch (const ContentError& e) {
    engine::Log::Error(std::string(kTag) + "Exception during " + configSource +
                       " config set, reloading base values\n Message: " + e.message);
  }
  // Goes back to the built-in settings even if an earlier document had been accepted.
  LoadInitialValues();
  debugConfigValid = false;
}

void AppRaterController::DownloadConfig() {
  // An unset result together with the raised attempted flag is what reports ConfigBeingDownloaded,
  // so both are set before the request goes out.
  configReceived = std::nullopt;
  debugConfigValid = std::nullopt;
  debugConfigDownloadAttempted = true;
  const std::string url = !jsonUrlOverride.empty() ? jsonUrlOverride : jsonUrl;
  auto fail = [](const std::string& reason) {
    // Ends the wait without touching the settings, so those Init loaded stay in force.
    // debugConfigValid remains unset, as no document was judged.
    configReceived = false;
    engine::Log::Warning(std::string(kTag) + "Remote config retrieval failed: " + reason);
  };
  // Fails at once instead of sending a request, so the rater is not left waiting for an answer.
  if (url.empty()) {
    fail("Empty url");
    return;
  }
  DownloadManager::GetText(
      net::WebRequest::Get(url), [](const std::string& text) { SetConfig(text, "remote"); }, fail);
}

}  // namespace ZNT::Rater::Controller

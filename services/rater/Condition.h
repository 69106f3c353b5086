#pragma once
// A named rule "game value <operator> target" the rater checks before it may
// show. The target comes from the configuration at each check, so a new
// document changes it without registering the condition again.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "services/rater/RaterEnums.h"

namespace ZNT::Rater::Controller {

class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual bool IsSatisfied() = 0;
  virtual std::string GetDebugString() = 0;
};

template <class T>
class Condition : public ICondition {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool>, "conditions compare ints or bools");

 public:
  Condition() = default;
  // The evaluator points back at its own condition.
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  // The target as configured; empty when the configuration has none of this
  // type under the condition's name.
  std::function<std::optional<T>()> targetValueGetter;
  std::function<T()> gameValueGetter;
  std::function<bool()> conditionEvaluator;
  // Named in the one log line of a target that is missing or of another type.
  std::string name;

  ConditionOperator comparisonOperator() const { return comparisonOperator_; }
  void SetComparisonOperator(ConditionOperator op) {
    comparisonOperator_ = op;
    conditionEvaluator = [this, op] {
      std::optional<int> c = Compare();
      if (!c) return false;
      switch (op) {
        case ConditionOperator::Equal: return *c == 0;
        case ConditionOperator::NotEqual: return *c != 0;
        case ConditionOperator::LessThan: return *c == -1;
        case ConditionOperator::LEqualThan: return *c <= 0;
        case ConditionOperator::GreaterThan: return *c == 1;
        case ConditionOperator::GEqualThan: return *c >= 0;
      }
      return false;
    };
  }

  bool IsSatisfied() override { return conditionEvaluator && conditionEvaluator(); }

  std::string GetDebugString() override {
    std::string game = gameValueGetter ? Text(gameValueGetter()) : "null";
    std::optional<T> target = targetValueGetter ? targetValueGetter() : std::nullopt;
    return fmt::format("{} [{}] {} = {}", game, ConditionOperatorName(comparisonOperator_),
                       target ? Text(*target) : "null", IsSatisfied() ? "true" : "false");
  }

 private:
  static std::string Text(T v) {
    if constexpr (std::is_same_v<T, bool>)
      return v ? "true" : "false";
    else
      return std::to_string(v);
  }

  // Game value against target: -1, 0 or 1 (false is less than true).
  std::optional<int> Compare() {
    if (!gameValueGetter || !targetValueGetter) return std::nullopt;
    std::optional<T> target = targetValueGetter();
    if (!target) {
      // A downloaded document can carry any text: the condition then holds
      // back the rater, once said, instead of failing loudly at every check.
      if (!reportedMissingTarget_) {
        reportedMissingTarget_ = true;
        engine::Log::Warning(fmt::format("[AppRaterController] No {} target for condition {}: not satisfied",
                                         std::is_same_v<T, bool> ? "bool" : "int", name));
      }
      return std::nullopt;
    }
    T game = gameValueGetter();
    return game < *target ? -1 : (*target < game ? 1 : 0);
  }

  ConditionOperator comparisonOperator_ = ConditionOperator::Equal;
  bool reportedMissingTarget_ = false;
};

}  // namespace ZNT::Rater::Controller

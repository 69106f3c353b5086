#pragma once
// The answers of the rating library: why a show request was refused, what
// the player answered, and how a condition compares its game value.
namespace ZNT::Rater {

enum class RaterShowResult {
  Ok = 0,
  AlreadyShown = 1,
  InactiveTrigger = 2,
  AlreadyRated = 3,
  IsNotEnabled = 4,
  ConditionsNotSatisfied = 5,
  ConfigBeingDownloaded = 6,
  WindowNotReady = 7,
  SkippedTooManyTimes = 8,
  NoConnection = 9,
};

enum class RaterResult { NotShown = 0, Later = 1, Low = 2, High = 3, CameBackAfterHigh = 4 };

const char* RaterShowResultName(RaterShowResult r);
const char* RaterResultName(RaterResult r);

namespace Controller {

enum class ConditionOperator { Equal = 0, NotEqual = 1, LessThan = 2, LEqualThan = 3, GreaterThan = 4, GEqualThan = 5 };

const char* ConditionOperatorName(ConditionOperator op);

}  // namespace Controller
}  // namespace ZNT::Rater

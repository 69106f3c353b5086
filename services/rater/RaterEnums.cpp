/*
 * Turns the rater's enum values into fixed texts for logs and debug output.
 */
#include "services/rater/RaterEnums.h"

namespace ZNT::Rater {

// The panel appends this text to a std::string, so it must never be null. The literals live as
// long as the program, and callers neither copy nor free them.
const char* RaterShowResultName(RaterShowResult r) {
  switch (r) {
    case RaterShowResult::Ok: return "Ok";
    case RaterShowResult::AlreadyShown: return "AlreadyShown";
    case RaterShowResult::InactiveTrigger: return "InactiveTrigger";
    case RaterShowResult::AlreadyRated: return "AlreadyRated";
    case RaterShowResult::IsNotEnabled: return "IsNotEnabled";
    case RaterShowResult::ConditionsNotSatisfied: return "ConditionsNotSatisfied";
    case RaterShowResult::ConfigBeingDownloaded: return "ConfigBeingDownloaded";
    case RaterShowResult::WindowNotReady: return "WindowNotReady";
    case RaterShowResult::SkippedTooManyTimes: return "SkippedTooManyTimes";
    case RaterShowResult::NoConnection: return "NoConnection";
  }
  // Reached only by a number cast to the enum, such as 10. The switch has no default, so compilers
  // that check enum switches can point out a new enumerator without a case here.
  return "Unknown";
}

const char* RaterResultName(RaterResult r) {
  switch (r) {
    case RaterResult::NotShown: return "NotShown";
    case RaterResult::Later: return "Later";
    case RaterResult::Low: return "Low";
    case RaterResult::High: return "High";
    case RaterResult::CameBackAfterHigh: return "CameBackAfterHigh";
  }
  return "Unknown";
}

namespace Controller {

// Condition's debug text puts this name between the values: game value 3 against target 5 reads "3
// [GEqualThan] 5 = false".
const char* ConditionOperatorName(ConditionOperator op) {
  switch (op) {
    case ConditionOperator::Equal: return "Equal";
    case ConditionOperator::NotEqual: return "NotEqual";
    case ConditionOperator::LessThan: return "LessThan";
    case ConditionOperator::LEqualThan: return "LEqualThan";
    case ConditionOperator::GreaterThan: return "GreaterThan";
    case ConditionOperator::GEqualThan: return "GEqualThan";
  }
  return "Unknown";
}

}  // namespace Controller
}  // namespace ZNT::Rater

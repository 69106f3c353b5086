/*
 * Collects the values of one event, converts them to the client's parameter type on sending and
 * can print the event to the log. The PlatformType given at construction decides which client
 * receives the parameters, not which receives the event: either send method passes on the name
 * regardless. Sending copies the stored parameters, so one object can be sent repeatedly, as
 * SendAll does.
 */
#include "foundation/analytics/EventsAnalytics.h"

#include <fmt/format.h>

#include "foundation/analytics/AnalyticsManager.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"

namespace {
std::string ValueText(const EventsAnalytics::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  // A parameter without a value still shows its name in the log, although ToParameters leaves it
  // out of the sent event.
  return "";
}
}  // namespace

EventsAnalytics::EventsAnalytics(std::string name, PlatformType sendParametersPlatform)
    : eventName_(std::move(name)), sendParametersPlatform_(sendParametersPlatform) {}

bool EventsAnalytics::AddParameter(const std::string& name, Value value) {
  // A linear search over the list, which keeps insertion order. Adding score 5 and then score 8
  // keeps 5 and returns false.
  for (const auto& p : parameters_)
    if (p.first == name) {
      engine::Log::Error(AnalyticsManager::TAG_BASE() + "Parameter added twice: " + name);
      return false;
    }
  parameters_.emplace_back(name, std::move(value));
  return true;
}

const char* EventsAnalytics::PlatformName(PlatformType type) {
  switch (type) {
    case PlatformType::EngineAnalytics: return "EngineAnalytics";
    case PlatformType::ServiceAnalytics: return "ServiceAnalytics";
    case PlatformType::AllAnalytics: return "AllAnalytics";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

bool EventsAnalytics::ShouldLog(bool log) const {
  const AnalyticsManager* m = AnalyticsManager::Instance();
  return log && m && m->DebugMode;
}

namespace {
// Widens int to int64_t and float to double. Widening keeps the float's rounding, so 0.1f arrives
// as about 0.1000000015.
std::vector<services::AnalyticsParameter> ToParameters(
    const std::vector<std::pair<std::string, EventsAnalytics::Value>>& parameters) {
  std::vector<services::AnalyticsParameter> out;
  for (const auto& [name, value] : parameters) {
    if (auto* i = std::get_if<int>(&value))
      out.push_back({name, static_cast<int64_t>(*i)});
    else if (auto* f = std::get_if<float>(&value))
      out.push_back({name, static_cast<double>(*f)});
    else if (auto* s = std::get_if<std::string>(&value))
      out.push_back({name, *s});
  }
  return out;
}
}  // namespace

void EventsAnalytics::SendServiceAnalytics(bool log) {
  std::vector<services::AnalyticsParameter> out;
  // An event built for EngineAnalytics still goes out below, but with an empty parameter list.
  if (sendParametersPlatform_ == PlatformType::ServiceAnalytics ||
      sendParametersPlatform_ == PlatformType::AllAnalytics)
    out = ToParameters(parameters_);
  services::Analytics::Get().LogEvent(eventName_, std::move(out));
  if (ShouldLog(log)) LogConsole(PlatformType::ServiceAnalytics);
}

void EventsAnalytics::SendEngineAnalytics(bool log) {
  std::vector<services::AnalyticsParameter> out;
  if (sendParametersPlatform_ == PlatformType::EngineAnalytics || sendParametersPlatform_ == PlatformType::AllAnalytics)
    out = ToParameters(parameters_);
  services::EngineAnalytics::Get().LogEvent(eventName_, std::move(out));
  if (ShouldLog(log)) LogConsole(PlatformType::EngineAnalytics);
}

void EventsAnalytics::SendAll() {
  // False keeps both calls from printing, so one combined line appears. LogConsole is called
  // directly, so that line does not depend on DebugMode.
  SendEngineAnalytics(false);
  SendServiceAnalytics(false);
  LogConsole(PlatformType::AllAnalytics);
}

void EventsAnalytics::LogConsole(PlatformType type) const {
  std::string line = AnalyticsManager::TAG_BASE();
  switch (type) {
    case PlatformType::EngineAnalytics: line += AnalyticsManager::TAG_ENGINE; break;
    case PlatformType::ServiceAnalytics: line += AnalyticsManager::TAG_SERVICE; break;
    case PlatformType::AllAnalytics:
      line += AnalyticsManager::TAG_ENGINE;
      line += AnalyticsManager::TAG_SERVICE;
      break;
  }
  // With level_count 3, level_up_dino prints after the tags: Name: level_up_dino Parameters:
  // level_count: 3; SendParametersPlatform: ServiceAnalytics.
  line += " Name: " + eventName_;
  if (!parameters_.empty()) {
    line += " Parameters: ";
    for (const auto& [name, value] : parameters_) line += name + ": " + ValueText(value) + ";";
  }
  line += std::string(" SendParametersPlatform: ") + PlatformName(sendParametersPlatform_);
  engine::Log::Info(line);
}

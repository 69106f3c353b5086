#pragma once
// One analytics event: a name and parameters in insertion order, sent to the
// platform's analytics client.
#include <string>
#include <utility>
#include <variant>
#include <vector>

class EventsAnalytics {
 public:
  enum class PlatformType { EngineAnalytics = 0, ServiceAnalytics = 1, AllAnalytics = 2 };
  // No value: the parameter is skipped when the event is sent.
  using Value = std::variant<std::monostate, int, float, std::string>;

  EventsAnalytics(std::string name, PlatformType sendParametersPlatform);

  // Each name once per event: a second one is refused (logged, false).
  bool AddParameter(const std::string& name, Value value);

  void SendServiceAnalytics(bool log);
  // This build has no engine analytics of its own: only the console line.
  void SendEngineAnalytics(bool log);
  void SendAll();
  void LogConsole(PlatformType type) const;

  const std::string& eventName() const { return eventName_; }
  const std::vector<std::pair<std::string, Value>>& parameters() const { return parameters_; }
  PlatformType sendParametersPlatform() const { return sendParametersPlatform_; }

  static const char* PlatformName(PlatformType type);

 private:
  bool ShouldLog(bool log) const;
  std::string eventName_;
  std::vector<std::pair<std::string, Value>> parameters_;
  PlatformType sendParametersPlatform_;
};

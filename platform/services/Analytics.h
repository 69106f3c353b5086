#pragma once
// Analytics client: one event with integer, floating-point or string
// parameters. The stand-in appends one JSON line per event to
// "analytics.jsonl" in the data folder and keeps the events for queries.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace services {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  const AnalyticsValue* Find(std::string_view parameter) const;
};

// {"event":"name","params":{"a":1,"b":0.5,"c":"x"}} (params in order).
std::string AnalyticsEventJson(const AnalyticsEvent& e);

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {}) = 0;
};

// Keeps the latest events in memory (a long run would otherwise grow
// without end); the stand-in's file keeps them all.
class RecordingAnalytics : public IAnalytics {
 public:
  static constexpr size_t kKeptEvents = 1000;
  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {}) override;
  // Oldest first, at most kKeptEvents.
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
  void Clear() { events_.clear(); }

 private:
  std::deque<AnalyticsEvent> events_;
};

// The stand-in: records, and appends the JSON line to a file.
class FileAnalytics : public RecordingAnalytics {
 public:
  explicit FileAnalytics(std::filesystem::path file);
  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {}) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// Appends one line (plus '\n') with a single write; false when it failed.
bool AppendLine(const std::filesystem::path& file, const std::string& line);

struct Analytics {
  static IAnalytics& Get();  // FileAnalytics on data folder / "analytics.jsonl"
  static void Set(std::unique_ptr<IAnalytics> client);
  static void Reset();
};

// The engine's own analytics (custom events), apart from the analytics
// service: its stand-in writes "engine_analytics.jsonl".
struct EngineAnalytics {
  static IAnalytics& Get();
  static void Set(std::unique_ptr<IAnalytics> client);
  static void Reset();
};

}  // namespace services

/*
 * Logs events through replaceable clients: the recorder keeps recent ones in memory, and the file
 * client also appends each as a JSON line. Two separate slots hold the service's and the engine's
 * clients, with a different default file each.
 */
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/DataFolder.h"

namespace services {

// With duplicate names the first one wins here, while the JSON keeps the last value. The pointer
// refers into this event's parameters and is valid only as long as they are.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view parameter) const {
  for (auto& p : parameters)
    if (p.name == parameter) return &p.value;
  return nullptr;
}

std::string AnalyticsEventJson(const AnalyticsEvent& e) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // visit passes the value in its stored type, so 1 is written as an integer and 0.5 as a float.
  for (auto& p : e.parameters) std::visit([&](auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json line = {{"event", e.name}, {"params", std::move(params)}};
  // The replace handler substitutes invalid UTF-8; the default one would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  // One write of a whole line to an O_APPEND file: readers never see half an
  // event, and a crash loses at most the line being written.
  std::string bytes = line + "\n";
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  // A write may take only part of the bytes: with 60 of 100 written, the next round sends the
  // remaining 40.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // close can report a delayed write error, so it counts towards the result.
  if (::close(fd) != 0) ok = false;
  return ok;
}

void RecordingAnalytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  events_.push_back({std::move(name), std::move(parameters)});
  // The 1001st event pushes out the oldest.
  if (events_.size() > kKeptEvents) events_.pop_front();
}

std::vector<AnalyticsEvent> RecordingAnalytics::EventsNamed(std::string_view name) const {
  std::vector<AnalyticsEvent> out;
  for (auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

FileAnalytics::FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void FileAnalytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  // Recording comes first because the JSON is built from the newest kept event; the arguments are
  // moved away here.
  RecordingAnalytics::LogEvent(std::move(name), std::move(parameters));
  if (!AppendLine(file_, AnalyticsEventJson(events().back())))
    engine::Log::Warning(fmt::format("Analytics: cannot append to {}", file_.string()));
}

namespace {
ServiceSlot<IAnalytics>& Slot() {
  static ServiceSlot<IAnalytics> slot(
      [] { return std::make_unique<FileAnalytics>(storage::DataFolder::Path() / "analytics.jsonl"); });
  return slot;
}
ServiceSlot<IAnalytics>& EngineSlot() {
  static ServiceSlot<IAnalytics> slot(
      [] { return std::make_unique<FileAnalytics>(storage::DataFolder::Path() / "engine_analytics.jsonl"); });
  return slot;
}
}  // namespace

IAnalytics& Analytics::Get() { return Slot().Get(); }
void Analytics::Set(std::unique_ptr<IAnalytics> client) { Slot().Set(std::move(client)); }
void Analytics::Reset() { Slot().Reset(); }

IAnalytics& EngineAnalytics::Get() { return EngineSlot().Get(); }
void EngineAnalytics::Set(std::unique_ptr<IAnalytics> client) { EngineSlot().Set(std::move(client)); }
void EngineAnalytics::Reset() { EngineSlot().Reset(); }

}  // namespace services

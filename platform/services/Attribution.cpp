/*
 * Records attribution events in memory, and the file client also appends each as a JSON line with
 * the AppendLine it shares with analytics. A slot holds the client in use, which callers can
 * replace.
 */
#include "platform/services/Attribution.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/DataFolder.h"

namespace services {

std::string AttributionEventJson(const AttributionEvent& e) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // The values come from a std::map, so keys are written in sorted order, not in the order they
  // were added.
  for (auto& [k, v] : e.values) values[k] = v;
  nlohmann::ordered_json line = {{"event", e.name}, {"values", std::move(values)}};
  // Invalid UTF-8 is replaced instead of raising an exception.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RecordingAttribution::Init(std::string devKey, std::string appId) {
  // The key stays in memory for the client's own use; nothing prints it.
  devKey_ = std::move(devKey);
  appId_ = std::move(appId);
  initialized_ = true;
}

void RecordingAttribution::SendEvent(std::string name, std::map<std::string, std::string> values) {
  events_.push_back({std::move(name), std::move(values)});
  // Only the memory copy is trimmed; lines already in the file stay.
  if (events_.size() > kKeptEvents) events_.pop_front();
}

FileAttribution::FileAttribution(std::filesystem::path file) : file_(std::move(file)) {}

void FileAttribution::SendEvent(std::string name, std::map<std::string, std::string> values) {
  // The base call must come first: the line is built from events().back(), and the arguments are
  // moved away here.
  RecordingAttribution::SendEvent(std::move(name), std::move(values));
  if (!AppendLine(file_, AttributionEventJson(events().back())))
    engine::Log::Warning(fmt::format("Attribution: cannot append to {}", file_.string()));
}

namespace {
ServiceSlot<IAttribution>& Slot() {
  static ServiceSlot<IAttribution> slot(
      [] { return std::make_unique<FileAttribution>(storage::DataFolder::Path() / "attribution.jsonl"); });
  return slot;
}
}  // namespace

IAttribution& Attribution::Get() { return Slot().Get(); }
void Attribution::Set(std::unique_ptr<IAttribution> client) { Slot().Set(std::move(client)); }
void Attribution::Reset() { Slot().Reset(); }

}  // namespace services

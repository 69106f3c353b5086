/*
 * Keeps config values as text in layers and converts them to a type only when they are read. A
 * fetch fills a waiting set, Activate turns that set into the active one, and GetValue looks there
 * before it tries the defaults. Until Activate is called, a finished fetch changes nothing that
 * readers see. The backend client gets its set by parsing a JSON document, while the fake copies
 * one prepared in memory.
 */
#include "platform/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/services/MainThread.h"
#include "platform/services/ServiceSlot.h"

namespace services {

namespace {
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Ignores case, so "TRUE" gives true; other text, such as "yes" or an empty string, gives no
// value.
std::optional<bool> ConfigValue::AsBool() const {
  std::string t = Lower(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return std::nullopt;
}

std::optional<int64_t> ConfigValue::AsLong() const {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number that fits: "12" gives 12, while "12.5" stops at the dot and
  // gives nothing, as does a value beyond int64_t.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ConfigValue::AsDouble() const {
  // strtod would skip leading spaces, so they are refused here; trailing characters are caught by
  // the end check below.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::string ConfigDefaultText(const ConfigDefault& value) {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    // The JSON form keeps a double recognisable, so 2.0 becomes "2.0", which AsDouble reads back
    // but AsLong refuses.
    std::string operator()(double d) const { return nlohmann::json(d).dump(); }
    std::string operator()(const std::string& s) const { return s; }
  } visit;
  return std::visit(visit, value);
}

std::optional<bool> IRemoteConfig::GetBool(const std::string& key) const { return GetValue(key).AsBool(); }
std::optional<int64_t> IRemoteConfig::GetLong(const std::string& key) const { return GetValue(key).AsLong(); }
std::optional<double> IRemoteConfig::GetDouble(const std::string& key) const { return GetValue(key).AsDouble(); }
std::optional<std::string> IRemoteConfig::GetString(const std::string& key) const {
  ConfigValue v = GetValue(key);
  // Tells a missing key from an empty text: an empty remote or default value is still returned.
  if (v.source == ValueSource::Static) return std::nullopt;
  return v.text;
}

// Replaces the whole set of defaults; keys left out of the new map are gone. Active and fetched
// values stay as they are.
void RemoteConfigValues::SetDefaults(std::map<std::string, ConfigDefault> defaults) {
  defaults_.clear();
  for (auto& [k, v] : defaults) defaults_[k] = ConfigDefaultText(v);
}

// Returns true only if the active values really changed; activating an identical set, or calling
// again without a new fetch, gives false. The set is replaced and not merged, so a key absent from
// the new one falls back to its default.
bool RemoteConfigValues::Activate() {
  if (!fetched_) return false;
  bool changed = *fetched_ != active_;
  active_ = std::move(*fetched_);
  // A moved-from optional still holds a value, so without the reset the next Activate would take
  // it for a new fetch.
  fetched_.reset();
  return changed;
}

ConfigValue RemoteConfigValues::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text) {
  // Depth-checked: the dump of each value below recurses once per level.
  auto parsed = jsonrec::ParseValue(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const nlohmann::json& doc = *parsed;
  std::map<std::string, std::string> values;
  // Strings are stored without quotes, nulls are skipped so that a default can apply, and the rest
  // is stored as compact JSON. For example {"a":true,"b":[1,2],"c":null} yields a = "true" and b =
  // "[1,2]". Invalid UTF-8 in a dumped value is replaced, where the default handler would throw.
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_null())
      continue;
    else
      values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return values;
}

void BackendRemoteConfig::Fetch(std::function<void(bool)> onDone) {
  auto request = net::WebRequest::Get(url_);
  std::weak_ptr<bool> alive = alive_;
  request->SetOnComplete([this, alive, onDone = std::move(onDone)](net::WebRequest& r) {
    // Checked before anything is reached through this. If the client is gone, onDone is not called
    // at all.
    if (alive.expired()) return;
    bool ok = false;
    if (r.result() == net::WebResult::Success) {
      if (auto values = ParseRemoteConfigDocument(r.text())) {
        // Only a parsed object replaces the waiting set; after a failure an earlier fetch can
        // still be activated.
        fetched_ = std::move(*values);
        ok = true;
      } else {
        engine::Log::Warning("Remote config: the fetched document is not a JSON object");
      }
    } else {
      engine::Log::Warning(fmt::format("Remote config fetch failed: {}", r.error()));
    }
    if (onDone) onDone(ok);
  });
  request->Send();
}

void FakeRemoteConfig::Fetch(std::function<void(bool)> onDone) {
  ++fetchCount;
  bool ok = fetchSucceeds;
  // The waiting set is filled during the call, a frame before onDone reports it, so Activate works
  // even before the callback.
  if (ok) fetched_ = remote_;
  RunNextFrame([onDone = std::move(onDone), ok] {
    if (onDone) onDone(ok);
  });
}

bool FakeRemoteConfig::Activate() {
  ++activateCount;
  return RemoteConfigValues::Activate();
}

namespace {
// The factory reads the endpoint's URL when it runs, not when the slot is created.
ServiceSlot<IRemoteConfig>& RemoteConfigSlot() {
  static ServiceSlot<IRemoteConfig> slot(
      [] { return std::make_unique<BackendRemoteConfig>(net::Endpoints::Current().remoteConfigUrl); });
  return slot;
}
}  // namespace

IRemoteConfig& RemoteConfigClient::Get() { return RemoteConfigSlot().Get(); }
void RemoteConfigClient::Set(std::unique_ptr<IRemoteConfig> client) { RemoteConfigSlot().Set(std::move(client)); }
void RemoteConfigClient::Reset() { RemoteConfigSlot().Reset(); }

}  // namespace services

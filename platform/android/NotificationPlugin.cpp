/*
 * Implements the notification plug-in's static methods on top of a store of channel and scheduled
 * records that is mirrored in a JSON file. The store is loaded once per run, by whichever plug-in
 * call or query needs it first. Methods that alter it go through Change, which loads, applies the
 * alteration, rewrites the whole file and rolls back if writing fails. Records are converted by
 * the field lists declared in Install, which therefore decide both what is written and what is
 * accepted on reading. All state sits in one Plugin object that is replaced with each new engine.
 */
#include "platform/android/NotificationPlugin.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace android {
namespace {

constexpr const char* kTag = "[NotificationPlugin] ";

// The order of both lists is the order in the file and the order the queries return.
struct Store {
  bool loaded = false;
  std::vector<JavaObject> channels;
  std::vector<JavaObject> scheduled;
};

struct Plugin {
  Store store;
  bool logs = false;
};

Plugin& The() {
  static Plugin p;
  return p;
}

// Each run reads the device's file again at its first call.
const bool kResetPerRun = (engine::Engine::OnCreated([] { The() = Plugin{}; }), true);

std::filesystem::path FilePath() { return storage::DataFolder::Path() / NotificationPlugin::kFileName; }

// The ordered JSON type keeps fields as the class declares them, where the default one would sort
// them by name. A null string or record is written as JSON null rather than left out.
nlohmann::ordered_json ToJson(const JavaObject& record) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : record.fields()) {
    std::visit(
        [&, n = name](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, JavaString>) {
            out[n] = v.text ? nlohmann::ordered_json(*v.text) : nlohmann::ordered_json(nullptr);
          } else if constexpr (std::is_same_v<V, std::shared_ptr<JavaObject>>) {
            out[n] = v ? ToJson(*v) : nlohmann::ordered_json(nullptr);
          } else {
            out[n] = v;
          }
        },
        value);
  }
  return out;
}

// A record read back from the file; none when a field has another type than
// the class declares (the file is outside input: anything may be in it).
std::optional<JavaObject> FromJson(const nlohmann::json& j, const std::string& className) {
  if (!j.is_object()) return std::nullopt;
  JavaObject record(className);
  for (const JavaField& f : JavaVm::Find(className)->fields) {
    auto it = j.find(f.name);
    // A missing field keeps the default its constructor gave it, so a file written before a field
    // was added still loads. Keys the class does not declare are ignored.
    if (it == j.end()) continue;
    switch (f.type) {
      case JavaType::Boolean:
        if (!it->is_boolean()) return std::nullopt;
        record.Set(f.name, it->get<bool>());
        break;
      case JavaType::Int: {
        if (!it->is_number_integer()) return std::nullopt;
        int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        record.Set(f.name, static_cast<int32_t>(v));
        break;
      }
      case JavaType::Long:
        // The parser holds non-negative integers as unsigned, so the upper bound is tested before
        // the signed read: 9223372036854775808 would otherwise come back negative.
        if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX))
          return std::nullopt;
        record.Set(f.name, it->get<int64_t>());
        break;
      case JavaType::String:
        // The string is already null from construction, so null reads back as null and not as
        // empty text.
        if (it->is_null()) break;
        if (!it->is_string()) return std::nullopt;
        record.Set(f.name, it->get<std::string>());
        break;
      // Neither record class declares an object field, so there is no reading for one; adding such
      // a field would need code here.
      case JavaType::Object: return std::nullopt;
    }
  }
  return record;
}

void Load(Store& store) {
  if (store.loaded) return;
  // Set before reading, so a missing or unreadable file is tried once per run and then counts as
  // an empty store.
  store.loaded = true;
  std::optional<std::string> text = storage::ReadFile(FilePath());
  if (!text) return;
  // The last argument turns off parse exceptions; malformed text yields a discarded value, which
  // is not an object and so counts as damaged below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  bool damaged = !doc.is_object();
  auto read = [&](const char* key, const char* className, std::vector<JavaObject>& into) {
    if (damaged) return;
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
      damaged = true;
      return;
    }
    for (const auto& item : *it) {
      if (auto record = FromJson(item, className))
        into.push_back(std::move(*record));
      else
        damaged = true;
    }
  };
  read("channels", NotificationPlugin::kChannelData, store.channels);
  read("scheduled", NotificationPlugin::kNotifData, store.scheduled);
  if (damaged) engine::Log::Warning(std::string(kTag) + "Skipped what could not be read of " + FilePath().string());
}

// Applies a change and writes the file; when the file cannot be written the
// change is undone and the call fails, as the platform's own store would.
template <class F>
void Change(F&& change) {
  Store& store = The().store;
  // Loading must come first: the file is rewritten whole, so a change to an unloaded store would
  // drop everything saved earlier.
  Load(store);
  Store before = store;
  // False means that nothing was altered, so the write is skipped. A change that returns false
  // must really have left the store untouched, as no rollback follows.
  if (!change(store)) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["channels"] = nlohmann::ordered_json::array();
  doc["scheduled"] = nlohmann::ordered_json::array();
  for (const JavaObject& c : store.channels) doc["channels"].push_back(ToJson(c));
  for (const JavaObject& n : store.scheduled) doc["scheduled"].push_back(ToJson(n));
  std::string error;
  if (!storage::WriteFileAtomic(FilePath(), doc.dump(), &error)) {
    // Restored before throwing, so memory again matches the file and the caller can simply repeat
    // the call.
    store = std::move(before);
    throw JavaException("java.io.IOException: cannot write " + std::string(NotificationPlugin::kFileName) + ": " +
                        error);
  }
}

const JavaObject& RecordArg(const std::vector<JavaValue>& args, const char* className) {
  // The bridge has already matched the argument count and types, so the first argument exists and
  // holds a record pointer, though possibly a null one.
  const auto& obj = std::get<std::shared_ptr<JavaObject>>(args[0]);
  if (!obj) throw JavaException("java.lang.NullPointerException");
  // The bridge only knows the argument as Object, so the exact class is checked here; otherwise a
  // channel record could end up among the scheduled ones.
  if (obj->className() != className) throw JavaException("java.lang.ClassCastException: " + obj->className());
  return *obj;
}

// Adds the record, or replaces the one with the same "id" in its place.
bool Put(std::vector<JavaObject>& list, const JavaObject& record) {
  auto same = std::find_if(list.begin(), list.end(), [&](const JavaObject& r) {
    // Ids compare as whole values, type included, and two null strings are equal. With ids 1, 2, 3
    // in the list, a new record 2 takes the middle place.
    return r.Get("id") == record.Get("id");
  });
  if (same == list.end())
    list.push_back(record);
  else
    *same = record;
  // Reports a change even when the new record equals the old one, so the file is written each
  // time.
  return true;
}

std::optional<JavaValue> Init(const std::vector<JavaValue>& args) {
  The().logs = std::get<bool>(args[0]);
  Load(The().store);
  return std::nullopt;
}

// A constant answer that does not touch the store, so this call does not load the file.
std::optional<JavaValue> GetCurrNum(const std::vector<JavaValue>&) { return int32_t{0}; }

std::optional<JavaValue> CreateChannel(const std::vector<JavaValue>& args) {
  const JavaObject& record = RecordArg(args, NotificationPlugin::kChannelData);
  // Put stores a copy, so what the caller later does to its record does not reach the store.
  Change([&](Store& s) { return Put(s.channels, record); });
  return std::nullopt;
}

std::optional<JavaValue> ScheduleNotification(const std::vector<JavaValue>& args) {
  const JavaObject& record = RecordArg(args, NotificationPlugin::kNotifData);
  Change([&](Store& s) { return Put(s.scheduled, record); });
  return std::nullopt;
}

std::optional<JavaValue> Clear(const std::vector<JavaValue>& args) {
  JavaValue id = std::get<int32_t>(args[0]);
  Change([&](Store& s) {
    // The id is wrapped as a JavaValue so that it compares with the stored field. An unknown id
    // erases nothing, which makes the lambda return false and leaves the file unwritten. The
    // second argument is required by the signature but not read.
    return std::erase_if(s.scheduled, [&](const JavaObject& r) { return r.Get("id") == id; }) > 0;
  });
  return std::nullopt;
}

// Shown notifications are not kept (the stand-in shows none), so the flag
// only matters on a phone.
std::optional<JavaValue> ClearAll(const std::vector<JavaValue>&) {
  Change([](Store& s) {
    // Noted before clearing, so clearing an already empty list does not rewrite the file.
    bool had = !s.scheduled.empty();
    s.scheduled.clear();
    return had;
  });
  return std::nullopt;
}

}  // namespace

void NotificationPlugin::Install() {
  using T = JavaType;
  // Field order here becomes the order in the file, and each type decides which JSON values
  // FromJson accepts.
  JavaVm::Define({kChannelData,
                  true,
                  {{"id", T::String},
                   {"displayName", T::String},
                   {"description", T::String},
                   {"importance", T::Int},
                   {"soundEnabled", T::Boolean},
                   {"customSound", T::String},
                   {"vibrating", T::Boolean}},
                  {}});
  JavaVm::Define({kNotifData,
                  true,
                  {{"id", T::Int},
                   {"millisToFire", T::Long},
                   {"millisToRepeat", T::Long},
                   {"status", T::String},
                   {"title", T::String},
                   {"content", T::String},
                   {"iconName", T::String},
                   {"channelId", T::String},
                   {"clearPreviousNotifications", T::Boolean},
                   {"vibration", T::Boolean},
                   {"soundEnabled", T::Boolean},
                   {"customSoundName", T::String}},
                  {}});
  // Not constructible, so it serves for static calls only. Each parameter list must agree with
  // what its function reads from the arguments, since those functions do not check the types
  // again.
  JavaVm::Define({kClass,
                  false,
                  {},
                  {{"_init", {{T::Boolean}, std::nullopt, Init}},
                   {"_getCurrNum", {{}, T::Int, GetCurrNum}},
                   {"_createChannel", {{T::Object}, std::nullopt, CreateChannel}},
                   {"_scheduleNotification", {{T::Object}, std::nullopt, ScheduleNotification}},
                   {"_clear", {{T::Int, T::Boolean}, std::nullopt, Clear}},
                   {"_clearAll", {{T::Boolean}, std::nullopt, ClearAll}}}});
}

std::vector<JavaObject> NotificationPlugin::Channels() {
  // Loading here lets a query made before any plug-in call see what earlier runs saved. The result
  // is a copy, so changing it does not alter the store.
  Load(The().store);
  return The().store.channels;
}

std::vector<JavaObject> NotificationPlugin::Scheduled() {
  Load(The().store);
  return The().store.scheduled;
}

bool NotificationPlugin::LogsEnabled() { return The().logs; }

std::vector<JavaCall> NotificationPlugin::Calls() { return JavaVm::CallsTo(kClass); }

}  // namespace android

#pragma once
// The season and task files are each one object holding a list of records
// under a single key.
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace economy {

// The list under `key` in `parsed`, or nullptr with `missing` logged as an
// error where the file did not parse or holds no such list.
inline const nlohmann::ordered_json* ConfigList(const std::optional<nlohmann::ordered_json>& parsed, const char* key,
                                                const std::string& missing) {
  if (parsed && parsed->is_object()) {
    auto it = parsed->find(key);
    if (it != parsed->end() && it->is_array()) return &*it;
  }
  engine::Log::Error(missing);
  return nullptr;
}

}  // namespace economy

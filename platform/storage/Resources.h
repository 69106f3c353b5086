#pragma once
// Read-only game data loaded by path from the content folder. Paths are
// relative to the root and name a resource without its extension; ".json",
// ".txt" and ".lua" are tried in that order, then the exact name. A path that
// is absolute, climbs with "..", or names nothing is refused with one log line.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace storage {

class Resources {
 public:
  // The content folder. Default: $PET_CONTENT_DIR, else "content". Clears the cache.
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  // The text of a resource, shared between callers; nullptr when refused.
  static std::shared_ptr<const std::string> LoadText(std::string_view path);

  // A data object: a default T merged with the resource's JSON. One object
  // per path and type, shared between callers; nullptr when refused or when
  // the text is not a JSON object.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto key = std::make_pair(std::string(path), std::type_index(typeid(T)));
    if (auto cached = FindObject(key)) return std::static_pointer_cast<T>(cached);
    auto text = LoadText(path);
    if (!text) return nullptr;
    auto object = std::make_shared<T>();
    if (!jsonrec::FromJson(*text, *object)) {
      ReportUnreadable(path);
      return nullptr;
    }
    StoreObject(key, object);
    return object;
  }

  // Whether the path names a resource (quiet when it does not).
  static bool Exists(std::string_view path);
  // Names (without extension, sorted) of the resources directly in a folder.
  static std::vector<std::string> List(std::string_view folder);
  // Drops the cached text and objects of one path (the next load reads the file again).
  static void Unload(std::string_view path);
  // Drops every cached text and object.
  static void ClearCache();

 private:
  using ObjectKey = std::pair<std::string, std::type_index>;
  static std::shared_ptr<void> FindObject(const ObjectKey& key);
  static void StoreObject(const ObjectKey& key, std::shared_ptr<void> object);
  static void ReportUnreadable(std::string_view path);
};

}  // namespace storage

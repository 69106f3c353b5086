/*
 * Turns a resource path into file text and keeps what was read in a process-wide cache behind one
 * lock. A request passes the path check, then the text cache, then a search below the root. Load
 * in the header builds on this: it asks for a parsed object, falls back to the text and stores the
 * result. Moving the root empties both caches, because their keys are relative to it.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/AtomicFile.h"

namespace storage {
namespace {

struct State {
  std::recursive_mutex mutex;
  std::optional<std::filesystem::path> root;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts;
  // The type in the key is what makes the cast from void in Load valid: one path loaded as two
  // types has two entries.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> objects;
};

State& S() {
  static State state;
  return state;
}

// The first match wins and the empty entry stays last: "pets" with both pets.json and pets.txt on
// disk gives the JSON.
constexpr const char* kExtensions[] = {".json", ".txt", ".lua", ""};

// Call with the mutex held. Until SetRoot is called the environment is read on each call, and an
// empty variable counts as unset.
std::filesystem::path RootLocked(State& s) {
  if (s.root) return *s.root;
  const char* env = std::getenv("PET_CONTENT_DIR");
  if (env && *env) return env;
  return "content";
}

// Resource paths come from data (tables, remote files), so nothing outside the
// root may be named: no absolute path, no "..", no empty name.
bool IsSafe(std::string_view path) {
  // A NUL inside the name would end it early in the system's file calls, so the file opened would
  // differ from the one checked.
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::filesystem::path p{std::string(path)};
  // A Windows name such as "C:x" is not absolute yet leaves the root, hence the separate root
  // tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> Locate(State& s, std::string_view path) {
  std::filesystem::path base = RootLocked(s) / std::filesystem::path(std::string(path));
  for (const char* ext : kExtensions) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

void Refuse(std::string_view path) { engine::Log::Error(fmt::format("Resource path refused: \"{}\"", path)); }

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.root = std::move(root);
  s.texts.clear();
  s.objects.clear();
}

std::filesystem::path Resources::Root() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return RootLocked(s);
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!IsSafe(path)) {
    Refuse(path);
    return nullptr;
  }
  if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
  auto file = Locate(s, path);
  std::optional<std::string> text = file ? ReadFile(*file) : std::nullopt;
  // A miss is not cached, so a file added later is found by the next call.
  if (!text) {
    engine::Log::Error(fmt::format("Resource not found: \"{}\"", path));
    return nullptr;
  }
  auto shared = std::make_shared<const std::string>(std::move(*text));
  s.texts.emplace(std::string(path), shared);
  return shared;
}

bool Resources::Exists(std::string_view path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!IsSafe(path)) {
    Refuse(path);
    return false;
  }
  return s.texts.count(path) > 0 || Locate(s, path).has_value();
}

std::vector<std::string> Resources::List(std::string_view folder) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::filesystem::path dir = RootLocked(s);
  // An empty folder means the root itself, which IsSafe would refuse.
  if (!folder.empty()) {
    if (!IsSafe(folder)) {
      Refuse(folder);
      return {};
    }
    dir /= std::filesystem::path(std::string(folder));
  }
  std::set<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::filesystem::path name = it->path().filename();
    std::string ext = name.extension().string();
    // Other extensions stay, as such a file is loaded by its exact name. The set merges a.json and
    // a.txt into one "a".
    if (ext == ".json" || ext == ".txt" || ext == ".lua") name.replace_extension();
    names.insert(name.string());
  }
  return {names.begin(), names.end()};
}

void Resources::Unload(std::string_view path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (auto it = s.texts.find(path); it != s.texts.end()) s.texts.erase(it);
  std::erase_if(s.objects, [&](const auto& entry) { return entry.first.first == path; });
}

void Resources::ClearCache() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.texts.clear();
  s.objects.clear();
}

std::shared_ptr<void> Resources::FindObject(const ObjectKey& key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.objects.find(key);
  return it == s.objects.end() ? nullptr : it->second;
}

void Resources::StoreObject(const ObjectKey& key, std::shared_ptr<void> object) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.objects.emplace(key, std::move(object));
}

void Resources::ReportUnreadable(std::string_view path) {
  engine::Log::Error(fmt::format("Resource is not a readable JSON object: \"{}\"", path));
}

}  // namespace storage

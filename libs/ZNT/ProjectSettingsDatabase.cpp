/*
 * Keeps one settings asset per type name in a process-wide cache, next to a table of loaders for
 * types known by name. A lookup by name tries the cache, then the registered loader, then builds
 * an untyped asset from the shipped JSON. The ads refresh goes through that same lookup, so it
 * updates the cached object that other holders share.
 */
#include "libs/ZNT/ProjectSettingsDatabase.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/net/Endpoints.h"

namespace ZNT {
namespace {
// Guards both maps. It is held for the map access alone and not while a loader runs: loaders come
// back through FindCached and Store, which lock it again, and std::mutex is not recursive.
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<SettingsAsset>, std::less<>> g_cache;
std::map<std::string, std::function<std::shared_ptr<SettingsAsset>()>, std::less<>> g_types;
}  // namespace

std::shared_ptr<SettingsAsset> ProjectSettingsDatabase::FindCached(std::string_view typeName) {
  std::lock_guard lock(g_mutex);
  auto it = g_cache.find(typeName);
  return it == g_cache.end() ? nullptr : it->second;
}

void ProjectSettingsDatabase::Store(std::string_view typeName, std::shared_ptr<SettingsAsset> asset) {
  std::lock_guard lock(g_mutex);
  g_cache.insert_or_assign(std::string(typeName), std::move(asset));
}

void ProjectSettingsDatabase::ClearCache() {
  std::lock_guard lock(g_mutex);
  g_cache.clear();
}

void ProjectSettingsDatabase::RegisterSettingsType(std::string typeName,
                                                   std::function<std::shared_ptr<SettingsAsset>()> loader) {
  std::lock_guard lock(g_mutex);
  // An untyped stand-in served before the type was known gives way to it.
  if (auto it = g_cache.find(typeName);
      it != g_cache.end() && std::dynamic_pointer_cast<UntypedJsonSettings>(it->second))
    g_cache.erase(it);
  g_types.insert_or_assign(std::move(typeName), std::move(loader));
}

namespace {
std::shared_ptr<SettingsAsset> LoadUntyped(std::string_view typeName) {
  auto asset = std::make_shared<UntypedJsonSettings>(std::string(typeName));
  std::string path = ProjectSettingsDatabase::GetAssetResourcesPath(typeName);
  if (!storage::Resources::Exists(path)) return asset;  // missing: the empty asset, silently
  auto text = storage::Resources::LoadText(path);
  // With exceptions off, bad JSON gives a discarded value instead of a throw. That value and the
  // null used for unreadable text both fail is_object, so they share the error below.
  auto document = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
  if (!document.is_object() || !asset->OverwriteFrom(document))
    engine::Log::Error(fmt::format("[ProjectSettingsDatabase] Settings resource {} is not a settings object", path));
  return asset;
}
}  // namespace

std::shared_ptr<SettingsAsset> ProjectSettingsDatabase::LoadOrCreateSettingsAsset(std::string_view typeName) {
  if (auto cached = FindCached(typeName)) return cached;
  std::function<std::shared_ptr<SettingsAsset>()> loader;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_types.find(typeName);
    if (it != g_types.end()) loader = it->second;
  }
  // A loader made by the template overload has already stored its asset, so only the untyped one
  // is stored here.
  if (loader)
    if (auto asset = loader()) return asset;
  auto asset = LoadUntyped(typeName);
  Store(typeName, asset);
  return asset;
}

std::string UntypedJsonSettings::ToJsonText() const {
  nlohmann::ordered_json out = document;
  // The field wins over the document's own member, so an address filled in after loading is
  // written out too.
  out["remoteJsonUrl"] = remoteJsonUrl;
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UntypedJsonSettings::OverwriteFrom(const nlohmann::ordered_json& value) {
  if (!value.is_object()) return false;
  auto url = value.find("remoteJsonUrl");
  // Checked before the merge, so a refused document leaves the asset unchanged.
  if (url != value.end() && !url->is_string()) return false;  // a typed asset refuses it too
  // Merges the top level only: {"a":1,"b":2} overwritten with {"b":3} gives {"a":1,"b":3}, while a
  // nested object is replaced whole.
  for (auto it = value.begin(); it != value.end(); ++it) document[it.key()] = it.value();
  if (url != value.end()) remoteJsonUrl = url->get<std::string>();
  return true;
}

engine::Routine ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds() {
  auto asset = std::dynamic_pointer_cast<JsonRemoteSettings>(LoadOrCreateSettingsAsset("AdsSettings"));
  if (!asset) {
    // Registered as a type that cannot refresh itself.
    engine::Log::Error("[ProjectSettingsDatabase] AdsSettings is not a remote settings asset");
    co_return;
  }
  if (asset->remoteJsonUrl.empty()) asset->remoteJsonUrl = net::Endpoints::Current().adsSettingsUrl;
  bool result = false;
  co_await asset->LoadFromRemoteRoutine(std::function<void(bool)>([&result](bool ok) { result = ok; }));
  engine::Log::Info(fmt::format("Updated [{}] of {}", result ? "True" : "False", asset->Name()));
}

}  // namespace ZNT

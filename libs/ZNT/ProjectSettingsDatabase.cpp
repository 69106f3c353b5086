#include "libs/ZNT/ProjectSettingsDatabase.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/net/Endpoints.h"

namespace ZNT {
namespace {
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
  g_types.insert_or_assign(std::move(typeName), std::move(loader));
}

std::shared_ptr<SettingsAsset> ProjectSettingsDatabase::LoadOrCreateSettingsAsset(std::string_view typeName) {
  if (auto cached = FindCached(typeName)) return cached;
  std::function<std::shared_ptr<SettingsAsset>()> loader;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_types.find(typeName);
    if (it != g_types.end()) loader = it->second;
  }
  return loader ? loader() : nullptr;
}

engine::Routine ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds() {
  auto asset = std::dynamic_pointer_cast<JsonRemoteSettings>(LoadOrCreateSettingsAsset("AdsSettings"));
  if (!asset) {
    engine::Log::Error("[ProjectSettingsDatabase] No settings type AdsSettings");
    co_return;
  }
  if (asset->remoteJsonUrl.empty()) asset->remoteJsonUrl = net::Endpoints::Current().adsSettingsUrl;
  bool result = false;
  co_await asset->LoadFromRemoteRoutine(std::function<void(bool)>([&result](bool ok) { result = ok; }));
  engine::Log::Info(fmt::format("Updated [{}] of {}", result ? "True" : "False", asset->Name()));
}

}  // namespace ZNT

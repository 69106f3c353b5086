#pragma once
// One settings asset per type for the whole process: the resource
// "<Type>.settings" when it exists, else a new object with the type's
// built-in defaults. Never empty. Types known by name only (the start-up
// refreshes the ads settings without knowing their class) are registered by
// their library; a name no library registered is served as an untyped asset
// holding the shipped document whole, so it can still be refreshed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "libs/ZNT/JsonRemoteSettings.h"
#include "platform/engine/Routine.h"
#include "platform/storage/Resources.h"

namespace ZNT {

class ProjectSettingsDatabase {
 public:
  template <class T>
  static std::shared_ptr<T> LoadOrCreateSettingsAsset() {
    // An untyped stand-in cached before the type was known gives way to it.
    if (auto cached = std::dynamic_pointer_cast<T>(FindCached(T::kTypeName))) return cached;
    std::string path = GetAssetResourcesPath(T::kTypeName);
    std::shared_ptr<T> asset;
    if (storage::Resources::Exists(path)) asset = storage::Resources::Load<T>(path);
    if (!asset) asset = std::make_shared<T>();
    Store(T::kTypeName, asset);
    return asset;
  }
  // By type name: the registered type's asset, else an untyped one.
  static std::shared_ptr<SettingsAsset> LoadOrCreateSettingsAsset(std::string_view typeName);

  template <class T>
  static void RegisterSettingsType() {
    RegisterSettingsType(T::kTypeName,
                         [] { return std::static_pointer_cast<SettingsAsset>(LoadOrCreateSettingsAsset<T>()); });
  }
  static void RegisterSettingsType(std::string typeName, std::function<std::shared_ptr<SettingsAsset>()> loader);

  static std::string GetAssetName(std::string_view typeName) { return std::string(typeName) + ".settings"; }
  static std::string GetAssetResourcesPath(std::string_view typeName) { return GetAssetName(typeName); }

  // Refreshes "AdsSettings" from its remote document. An asset without an
  // address uses the configured ads-settings endpoint.
  static engine::Routine UpdateAllRemoteSettingsForAds();

  // Forgets every cached asset (tests).
  static void ClearCache();

 private:
  static std::shared_ptr<SettingsAsset> FindCached(std::string_view typeName);
  static void Store(std::string_view typeName, std::shared_ptr<SettingsAsset> asset);
};

// The asset of a type name no library registered: the shipped JSON object
// kept whole. Its members are overwritten member by member; remoteJsonUrl is
// read from it like a typed asset's.
class UntypedJsonSettings : public JsonRemoteSettings {
 public:
  explicit UntypedJsonSettings(std::string typeName) { typeName_ = std::move(typeName); }
  nlohmann::ordered_json document = nlohmann::ordered_json::object();

  std::string_view TypeName() const override { return typeName_; }
  std::string ToJsonText() const override;
  bool OverwriteFrom(const nlohmann::ordered_json& value) override;
  std::shared_ptr<SettingsAsset> CreateNew() const override { return std::make_shared<UntypedJsonSettings>(typeName_); }
};

}  // namespace ZNT

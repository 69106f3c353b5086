#pragma once
// Settings assets: data objects shipped as resources ("<Type>.settings") that
// may overwrite themselves from a JSON document fetched over HTTP.
//
// A concrete settings type derives through SettingsOf and lists its members
// (base members first) once:
//
//   class FooSettings : public ZNT::SettingsOf<FooSettings, ZNT::JsonRemoteSettings> {
//    public:
//     static constexpr const char* kTypeName = "FooSettings";
//     int limit = 3;
//     PET_JSON(remoteJsonUrl, limit)
//   };
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Routine.h"
#include "platform/json/JsonRecord.h"

namespace net {
class WebRequest;
}

namespace ZNT {

class SettingsAsset : public std::enable_shared_from_this<SettingsAsset> {
 public:
  virtual ~SettingsAsset() = default;
  // The asset's name; the type name unless set otherwise.
  std::string name;

  virtual std::string_view TypeName() const = 0;
  virtual std::string ToJsonText() const = 0;
  // Merges an object into the serialised members; false (unchanged) when the
  // value is not an object.
  virtual bool OverwriteFrom(const nlohmann::ordered_json& value) = 0;
  // A new object of the same type holding the type's built-in defaults.
  virtual std::shared_ptr<SettingsAsset> CreateNew() const = 0;
  const std::string& Name() const { return name.empty() ? typeName_ : name; }

 protected:
  std::string typeName_;
};

class RemoteSettings : public SettingsAsset {
 public:
  virtual engine::Routine LoadFromRemoteRoutine(std::function<void(bool)> onEnd) = 0;
};

class JsonRemoteSettings : public RemoteSettings {
 public:
  enum class FetchResult { NewVersion = 0, Latest = 1, InvalidJson = 2, ConnectionProblem = 3 };

  std::string remoteJsonUrl;

  // Overwrites this object from remoteJsonUrl: true for NewVersion or Latest.
  engine::Routine LoadFromRemoteRoutine(std::function<void(bool)> onEnd) override;
  engine::Routine LoadFromRemoteRoutine(std::function<void(FetchResult)> onEnd);
  // Fetches into a fresh object of this type and reports whether it differs
  // from this one; this object is not changed.
  engine::Routine FetchRoutine(std::function<void(FetchResult)> onEnd);
  // The common routine. recordUndo has no effect at run time.
  engine::Routine LoadToObject(std::shared_ptr<JsonRemoteSettings> target, bool recordUndo,
                               std::function<void(FetchResult)> onEnd);
  // GET remoteJsonUrl, sent; the pump advances it.
  std::shared_ptr<net::WebRequest> GetJson() const;

 private:
  static engine::Routine LoadToObjectRoutine(std::shared_ptr<JsonRemoteSettings> self,
                                             std::shared_ptr<JsonRemoteSettings> target,
                                             std::function<void(FetchResult)> onEnd);
};

const char* FetchResultName(JsonRemoteSettings::FetchResult r);

template <class Derived, class Base>
class SettingsOf : public Base {
 public:
  SettingsOf() { this->typeName_ = Derived::kTypeName; }
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::string ToJsonText() const override { return jsonrec::ToJson(static_cast<const Derived&>(*this)); }
  bool OverwriteFrom(const nlohmann::ordered_json& value) override {
    if (!value.is_object()) return false;
    return jsonrec::FromValue(value, static_cast<Derived&>(*this));
  }
  std::shared_ptr<SettingsAsset> CreateNew() const override { return std::make_shared<Derived>(); }
};

}  // namespace ZNT

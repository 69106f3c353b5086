#pragma once
// Remote configuration: defaults installed by the game, a fetch of the
// remote values, and an activation that makes the fetched values the ones
// the getters answer with. Values are kept as text, as the service sends them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace services {

using ConfigDefault = std::variant<bool, int64_t, double, std::string>;

enum class ValueSource { Static = 0, Default = 1, Remote = 2 };

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;  // Static: the key is unknown
  std::optional<bool> AsBool() const;        // "true"/"1"/"false"/"0" (case-insensitive)
  std::optional<int64_t> AsLong() const;     // whole text an integer
  std::optional<double> AsDouble() const;    // whole text a number
};

std::string ConfigDefaultText(const ConfigDefault& value);

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void SetDefaults(std::map<std::string, ConfigDefault> defaults) = 0;
  // onDone(success) on the main thread.
  virtual void Fetch(std::function<void(bool)> onDone) = 0;
  // Makes the last fetched values active; true when that changed anything.
  virtual bool Activate() = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;

  // nullopt when the key is unknown or its value does not read as the type.
  std::optional<bool> GetBool(const std::string& key) const;
  std::optional<int64_t> GetLong(const std::string& key) const;
  std::optional<double> GetDouble(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  ValueSource GetSource(const std::string& key) const { return GetValue(key).source; }
};

// Shared value table of the stand-in and the fake: defaults, fetched, active.
class RemoteConfigValues : public IRemoteConfig {
 public:
  void SetDefaults(std::map<std::string, ConfigDefault> defaults) override;
  bool Activate() override;
  ConfigValue GetValue(const std::string& key) const override;

 protected:
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
};

// The stand-in: fetches a flat JSON object (key -> string, number or bool)
// from a URL the backend serves.
class BackendRemoteConfig : public RemoteConfigValues {
 public:
  explicit BackendRemoteConfig(std::string url) : url_(std::move(url)) {}
  void Fetch(std::function<void(bool)> onDone) override;
  const std::string& url() const { return url_; }

 private:
  std::string url_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Reads a fetched document; nullopt when it is not a JSON object.
std::optional<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text);

// Recording fake: the test sets the remote values and whether fetches succeed.
class FakeRemoteConfig : public RemoteConfigValues {
 public:
  void Fetch(std::function<void(bool)> onDone) override;  // answers next frame
  bool Activate() override;
  void SetRemote(std::string key, ConfigDefault value) { remote_[std::move(key)] = ConfigDefaultText(value); }
  bool fetchSucceeds = true;
  int fetchCount = 0;
  int activateCount = 0;
  const std::map<std::string, std::string>& defaults() const { return defaults_; }

 private:
  std::map<std::string, std::string> remote_;
};

struct RemoteConfigClient {
  static IRemoteConfig& Get();  // stand-in on net::Endpoints::Current().remoteConfigUrl
  static void Set(std::unique_ptr<IRemoteConfig> client);
  static void Reset();
};

}  // namespace services

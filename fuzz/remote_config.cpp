// The remote configuration documents: the flat key/value document of the
// remote-config service, read the way a fetch activates it and then asked
// through the game's typed getters; and a settings asset overwritten from a
// fetched JSON document (the age gate's settings). Each input installs a
// fresh client and forgets the kept credits, so nothing carries over.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/RemoteConfig.h"
#include "fuzz/FuzzSupport.h"
#include "libs/Privacy/UserPrivacySettings.h"
#include "platform/services/RemoteConfig.h"

namespace {

// A client whose fetch answers with the document at once.
class DocumentRemoteConfig : public services::RemoteConfigValues {
 public:
  explicit DocumentRemoteConfig(std::string document) : document_(std::move(document)) {}
  void Fetch(std::function<void(bool)> onDone) override {
    auto values = services::ParseRemoteConfigDocument(document_);
    if (values) fetched_ = std::move(*values);
    onDone(values.has_value());
  }

 private:
  std::string document_;
};

void ReadConfigDocument(const std::string& text) {
  auto client = std::make_unique<DocumentRemoteConfig>(text);
  DocumentRemoteConfig* raw = client.get();
  raw->SetDefaults(RemoteConfig::DefaultValues());
  services::RemoteConfigClient::Set(std::move(client));
  RemoteConfig::ResetSession();
  bool fetched = false;
  raw->Fetch([&](bool ok) { fetched = ok; });
  if (fetched) raw->Activate();

  (void)RemoteConfig::credits_enabled();
  (void)RemoteConfig::credits_content();
  (void)RemoteConfig::flow_menu_powerups();
  (void)RemoteConfig::flow_menu_league();
  (void)RemoteConfig::tutorial_variant();
  (void)RemoteConfig::shop_button_variant();
  if (auto values = services::ParseRemoteConfigDocument(text)) {
    for (const auto& [key, value] : *values) {
      services::ConfigValue v{value, services::ValueSource::Remote};
      (void)v.AsBool(), (void)v.AsLong(), (void)v.AsDouble();
      FUZZ_CHECK(raw->GetValue(key).text == value);
    }
  }
  services::RemoteConfigClient::Reset();
  RemoteConfig::ResetSession();
}

// The settings asset's fetch, past the request: parse, overwrite a fresh
// object, compare with the shipped one by their written texts.
void ReadSettingsDocument(const std::string& text) {
  auto document = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return;
  ZNT::Privacy::UserPrivacySettings shipped;
  auto target = shipped.CreateNew();
  if (!target->OverwriteFrom(document)) return;
  const std::string written = target->ToJsonText();
  (void)(written == shipped.ToJsonText());
  // What was taken in must survive being written and read again.
  auto again = shipped.CreateNew();
  auto reparsed = nlohmann::ordered_json::parse(written, nullptr, false);
  FUZZ_CHECK(!reparsed.is_discarded() && again->OverwriteFrom(reparsed));
  FUZZ_CHECK(again->ToJsonText() == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Bytes(data, size));
  ReadConfigDocument(text);
  ReadSettingsDocument(text);
  return 0;
}

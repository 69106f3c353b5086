/*
 * Reads remote settings through getters that swallow errors and fall back to built-in defaults.
 * Integer keys share one range-checked reader and are read afresh on each call. The credits are
 * parsed from JSON once, then served from a process-wide slot until ResetSession empties it.
 */
#include "foundation/RemoteConfig.h"

#include <limits>
#include <optional>

namespace {

// An empty optional means nothing has been read yet, which differs from credits holding no
// elements.
std::optional<Credits>& KeptCredits() {
  static std::optional<Credits> kept;
  return kept;
}

// A missing value, a throw or a number outside int gives the fallback; 3000000000 is thus
// rejected, not wrapped by the cast.
int ReadInt(const char* key, int fallback) {
  try {
    auto v = services::RemoteConfigClient::Get().GetLong(key);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(*v);
  } catch (...) {
    return fallback;
  }
}

}  // namespace

Credits Credits::DefaultCredits() {
  // Yields 13 elements: one logo, then three groups of a header and three names.
  Credits c;
  c.elements.push_back({"", "", "game_logo"});
  for (const char* header : {"PM", "GD", "DEV"}) {
    c.elements.push_back({header, "", ""});
    for (const char* person : {"Alex Example", "Sam Sample", "Robin Placeholder"})
      c.elements.push_back({"", person, ""});
  }
  return c;
}

std::string Credits::ToJson() const { return jsonrec::ToJson(elements); }

bool Credits::FromJson(const std::string& text, Credits& out) {
  // Parsed into a local first, so a failed parse leaves out untouched.
  std::vector<CreditsElement> parsed;
  if (!jsonrec::FromJson(text, parsed)) return false;
  out.elements = std::move(parsed);
  return true;
}

const std::map<std::string, services::ConfigDefault>& RemoteConfig::DefaultValues() {
  static const std::map<std::string, services::ConfigDefault> kDefaults{
      {"credits_enabled", false},         {"credits_content", Credits::DefaultCredits().ToJson()},
      {"flow_menu_powerups", int64_t{0}}, {"flow_menu_league", int64_t{1}},
      {"tutorial_variant", int64_t{2}},   {"shop_button_variant", int64_t{0}},
  };
  return kDefaults;
}

bool RemoteConfig::credits_enabled() {
  try {
    return services::RemoteConfigClient::Get().GetBool("credits_enabled").value_or(false);
  } catch (...) {
    return false;
  }
}

// The reference stays valid until ResetSession.
const Credits& RemoteConfig::credits_content() {
  auto& kept = KeptCredits();
  if (kept) return *kept;
  Credits parsed;
  bool ok = false;
  try {
    auto text = services::RemoteConfigClient::Get().GetString("credits_content");
    ok = text && Credits::FromJson(*text, parsed);
  } catch (...) {
    ok = false;
  }
  // The fallback is kept too: after a failed first read, later calls don't try again.
  kept = ok ? std::move(parsed) : Credits::DefaultCredits();
  return *kept;
}

// These fallbacks repeat the numbers in DefaultValues; change both together.
int RemoteConfig::flow_menu_powerups() { return ReadInt("flow_menu_powerups", 0); }
int RemoteConfig::flow_menu_league() { return ReadInt("flow_menu_league", 1); }
int RemoteConfig::tutorial_variant() { return ReadInt("tutorial_variant", 2); }
int RemoteConfig::shop_button_variant() { return ReadInt("shop_button_variant", 0); }

void RemoteConfig::ResetSession() { KeptCredits().reset(); }

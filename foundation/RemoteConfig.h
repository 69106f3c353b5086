#pragma once
// The game's remote-configuration keys with their defaults, and one typed
// getter per key. A getter never fails towards the caller: any error answers
// the key's default.
#include <map>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/services/RemoteConfig.h"

// One line of the credits screen: exactly one member is set.
struct CreditsElement {
  std::string header;
  std::string person;
  std::string logo;
  PET_JSON(header, person, logo)
};

struct Credits {
  std::vector<CreditsElement> elements;
  // The built-in list: the game logo, then the headers "PM", "GD" and "DEV",
  // each followed by the same three names.
  static Credits DefaultCredits();
  // A JSON array of {"header","person","logo"} objects in display order.
  std::string ToJson() const;
  // None when the text is not such an array.
  static bool FromJson(const std::string& text, Credits& out);
};

class RemoteConfig {
 public:
  // The six keys and their defaults; built once.
  static const std::map<std::string, services::ConfigDefault>& DefaultValues();

  static bool credits_enabled();
  // Parsed on the first call and kept for the process; the built-in list
  // when reading or parsing fails.
  static const Credits& credits_content();
  static int flow_menu_powerups();
  static int flow_menu_league();
  static int tutorial_variant();
  static int shop_button_variant();

  // Forgets the credits kept from an earlier call (a new process has none).
  static void ResetSession();
};

/*
 * Groups the values an age prompt works with, each starting at a built-in default that a JSON
 * document can overwrite by member name.
 */
#pragma once
// The age gate's settings asset ("UserPrivacySettings.settings").
#include <string>

#include "libs/ZNT/JsonRemoteSettings.h"

namespace ZNT::Privacy {

class UserPrivacySettings : public SettingsOf<UserPrivacySettings, JsonRemoteSettings> {
 public:
  static constexpr const char* kTypeName = "UserPrivacySettings";

  std::string privacyPolicyUrl = "https://dinopet.example/privacy_policy.txt";
  bool askForAge = true;
  int defaultAge = 0;
  int minAge = 1;
  int maxAge = 65;
  int ageOfConsent = 18;
  // Loading, saving and the comparison of fetched with current settings go through this list; a
  // new member left out of it would keep its default and never count as a difference.
  PET_JSON(remoteJsonUrl, privacyPolicyUrl, askForAge, defaultAge, minAge, maxAge, ageOfConsent)

  bool AskForAge() const { return askForAge; }
  int DefaultAge() const { return defaultAge; }
  int MinAge() const { return minAge; }
  int MaxAge() const { return maxAge; }
  int AgeOfConsent() const { return ageOfConsent; }
  const std::string& PrivacyPolicyUrl() const { return privacyPolicyUrl; }

  // The shipped asset, or the defaults above.
  static std::shared_ptr<UserPrivacySettings> Get();
};

}  // namespace ZNT::Privacy

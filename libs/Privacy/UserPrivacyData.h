#pragma once
// The device's privacy record: age, year of birth and consent to personalised
// ads, kept as JSON text in the preference "UserDataGlobal". The year of
// birth and the age complete each other from the time server's year, so the
// device clock is never trusted; offline, completion waits for a connection.
#include <chrono>
#include <optional>
#include <string>

#include "platform/json/JsonRecord.h"

namespace ZNT::Privacy {

class UserPrivacyData {
 public:
  static constexpr const char* GlobalPrefsKey = "UserDataGlobal";
  // How long the time request may block.
  static constexpr double kNetTimeTimeoutSeconds = 5.0;
  // The server times GetNetTime accepts: 2020-01-01 to 2100-01-01 UTC, in
  // Unix seconds.
  static constexpr long long kEarliestNetTime = 1'577'836'800;
  static constexpr long long kLatestNetTime = 4'102'444'800;
  // ParseHttpDate reads years 1970 to this.
  static constexpr int kLatestHttpYear = 2100;

  int yearOfBirth = 0;
  int age = 0;
  bool adTargeting = false;
  std::string prefsKey = GlobalPrefsKey;
  PET_JSON(yearOfBirth, age, adTargeting, prefsKey)

  // Loaded from the preference on first use; an absent or unreadable record
  // gives an empty one.
  static UserPrivacyData& Global();

  int Age() const { return age; }
  void SetAge(int value);
  int YearOfBirth() const { return yearOfBirth; }
  void SetYearOfBirth(int value);
  bool AdTargeting() const { return adTargeting; }
  void SetAdTargeting(bool value);

  // Writes the record under "UserDataGlobal" (whatever prefsKey says) and
  // flushes the preference store.
  void Save();
  // Completes age or year of birth from the server year now when online and
  // the request succeeds, else at the next connection.
  void TryUpdateDataBasedOnServerTime();
  void CompleteWithYear(int year);

  // The time server's clock (POST, "date" reply header), blocking the caller
  // for at most kNetTimeTimeoutSeconds; nothing on any failure or a time
  // outside kEarliestNetTime .. kLatestNetTime.
  static std::optional<std::chrono::system_clock::time_point> GetNetTime();
  // "Sun, 06 Nov 1994 08:49:37 GMT" as UTC; nothing when malformed or
  // outside the years 1970 .. kLatestHttpYear.
  static std::optional<std::chrono::system_clock::time_point> ParseHttpDate(const std::string& text);

  // Forgets the loaded record (tests).
  static void ResetGlobal();

 private:
  bool registeredNetworkStateHandler = false;
  int networkHandlerId_ = 0;
  void OnNetworkStateChanged(bool connected);
  bool TryCompleteFromServer();
};

}  // namespace ZNT::Privacy

/*
 * Keeps one privacy record per process, loads it from its JSON preference on first use and writes
 * it back after a change. Setting an age or a year of birth clears the other value, which
 * CompleteWithYear then derives from the server's year. The first time that year cannot be had,
 * the record subscribes to network changes and retries on each connection until a usable reply
 * arrives. The time request is synchronous, so the setters for age and year and the first Global
 * call may block.
 */
#include "libs/Privacy/UserPrivacyData.h"

#include <ctime>
#include <memory>

#include "libs/Privacy/UserPrivacySettings.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "platform/engine/Log.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/PreferenceStore.h"

namespace ZNT::Privacy {
namespace {
std::unique_ptr<UserPrivacyData> g_global;

// Works in UTC, so the device's time zone cannot shift the year around New Year.
int YearOf(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return tm.tm_year + 1900;
}
}  // namespace

std::shared_ptr<UserPrivacySettings> UserPrivacySettings::Get() {
  return ProjectSettingsDatabase::LoadOrCreateSettingsAsset<UserPrivacySettings>();
}

UserPrivacyData& UserPrivacyData::Global() {
  if (!g_global) {
    g_global = std::make_unique<UserPrivacyData>();
    std::string text = storage::PreferenceStore::GetString(GlobalPrefsKey);
    // Parsed into a separate object, so text that fails to parse leaves the global record at its
    // defaults.
    UserPrivacyData loaded;
    if (!text.empty() && jsonrec::FromJson(text, loaded)) {
      loaded.prefsKey = GlobalPrefsKey;  // the record always lives under this key
      *g_global = loaded;
    }
    // True when exactly one of the two is set, as with age 30 and year 0 saved while offline; with
    // both or neither there is nothing to derive and no request is made.
    if ((g_global->yearOfBirth != 0) != (g_global->age != 0)) g_global->TryUpdateDataBasedOnServerTime();
  }
  return *g_global;
}

void UserPrivacyData::ResetGlobal() {
  // The network handler captures a bare this pointer, so it is removed before the record is
  // destroyed.
  if (g_global && g_global->registeredNetworkStateHandler && g_global->networkHandlerId_)
    Networking::NetworkState::RemoveStateChanged(g_global->networkHandlerId_);
  g_global.reset();
}

void UserPrivacyData::SetAge(int value) {
  age = value;
  // With the old year left in place, CompleteWithYear would find both values set and derive
  // nothing.
  yearOfBirth = 0;
  TryUpdateDataBasedOnServerTime();
  // Keeps the new age even when no server year could be had.
  Save();
}

void UserPrivacyData::SetYearOfBirth(int value) {
  yearOfBirth = value;
  age = 0;
  TryUpdateDataBasedOnServerTime();
  Save();
}

void UserPrivacyData::SetAdTargeting(bool value) {
  adTargeting = value;
  Save();
}

void UserPrivacyData::Save() {
  prefsKey = GlobalPrefsKey;
  storage::PreferenceStore::SetString(GlobalPrefsKey, jsonrec::ToJson(*this));
  storage::PreferenceStore::Save();
}

// With server year 2024, age 30 and no year of birth give 1994; year of birth 1994 and age 0 give
// 30. If both are set, or neither, the values are saved as they stand.
void UserPrivacyData::CompleteWithYear(int year) {
  if (yearOfBirth == 0) {
    if (age <= 0) {
      Save();
      return;
    }
    yearOfBirth = year - age;
  } else if (yearOfBirth > 0 && age == 0) {
    age = year - yearOfBirth;
  }
  Save();
}

bool UserPrivacyData::TryCompleteFromServer() {
  auto now = GetNetTime();
  if (!now) return false;
  CompleteWithYear(YearOf(*now));
  return true;
}

void UserPrivacyData::TryUpdateDataBasedOnServerTime() {
  // A failed request changes nothing and waits for the next connection, as
  // being offline does.
  if (Networking::NetworkState::IsConnected() && TryCompleteFromServer()) return;
  if (registeredNetworkStateHandler) return;
  registeredNetworkStateHandler = true;
  networkHandlerId_ =
      Networking::NetworkState::AddStateChanged([this](bool connected) { OnNetworkStateChanged(connected); });
}

void UserPrivacyData::OnNetworkStateChanged(bool connected) {
  // AtomicEvent ids start at 1, so 0 means that no handler is waiting.
  if (!connected || !networkHandlerId_) return;
  // A failed request keeps the subscription, so the next connection tries again.
  if (!TryCompleteFromServer()) return;
  Networking::NetworkState::RemoveStateChanged(networkHandlerId_);
  networkHandlerId_ = 0;  // the flag stays set
}

std::optional<std::chrono::system_clock::time_point> UserPrivacyData::ParseHttpDate(const std::string& text) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char weekday[4] = {}, month[4] = {}, zone[4] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  // The %n is not counted among the eight conversions. The width of 3 leaves room for the
  // terminator in the four-byte buffers.
  if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3[A-Z]%n", weekday, &day, month, &year,
                  &hour, &minute, &second, zone, &consumed) != 8)
    return std::nullopt;
  // The pattern must use up the whole text, so anything after the zone is refused.
  if (static_cast<size_t>(consumed) != text.size() || std::string(zone) != "GMT") return std::nullopt;
  int mon = -1;
  for (int i = 0; i < 12; ++i)
    if (std::string(month) == kMonths[i]) mon = i;
  // The year bound keeps the instant inside what a clock time point holds
  // (a year 9999 would overflow it).
  if (mon < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1970 ||
      year > kLatestHttpYear)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = mon;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm takes the fields as UTC, where mktime would apply the local time zone.
  std::time_t t = timegm(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::optional<std::chrono::system_clock::time_point> UserPrivacyData::GetNetTime() {
  net::HttpResponse reply =
      net::BlockingRequest("POST", net::Endpoints::Current().timeUrl, "", {}, kNetTimeTimeoutSeconds);
  if (reply.result != net::WebResult::Success || reply.status < 200 || reply.status > 299) {
    engine::Log::Error("[UserPrivacyData] Time request failed: " +
                       (reply.error.empty() ? std::to_string(reply.status) : reply.error));
    return std::nullopt;
  }
  auto t = ParseHttpDate(reply.header("date"));
  if (!t) {
    engine::Log::Error("[UserPrivacyData] Time reply without a readable date header");
    return std::nullopt;
  }
  // The same window the game clock accepts: a year outside it would make
  // a year of birth or an age out of nothing.
  std::time_t seconds = std::chrono::system_clock::to_time_t(*t);
  // Both ends are inclusive. A date in 1994 parses well but is refused here.
  if (seconds < kEarliestNetTime || seconds > kLatestNetTime) {
    engine::Log::Error("[UserPrivacyData] Time reply refused: out of range");
    return std::nullopt;
  }
  return t;
}

}  // namespace ZNT::Privacy

#include "libs/GoogleDriveAccess/AccessTokenInfo.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "libs/GoogleDriveAccess/Internal/TokenProtection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace ZNT::GoogleDriveAccess {
namespace {

constexpr std::string_view kTag = "[AccessTokenInfo] ";

std::optional<int64_t> ParseTicks(const std::string& text) {
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  if (ticks < DateTime::MinValue().ticks || ticks > DateTime::MaxValue().ticks) return std::nullopt;
  return ticks;
}

}  // namespace

DateTime AccessTokenInfo::Now() {
  auto now = engine::Engine::Exists() ? engine::Engine::Get().wallClock().UtcNow() : std::chrono::system_clock::now();
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(now));
}

int64_t AccessTokenInfo::ExpirationSeconds() const {
  double seconds = (ExpirationDate - Now()).TotalSeconds();
  return seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
}

void AccessTokenInfo::SaveToPrefs() const {
  auto sealed = Internal::TokenProtection::Seal(Token);
  if (!sealed) {
    ClearFromPrefs();
    return;
  }
  storage::PreferenceStore::SetString(TokenKey, *sealed);
  storage::PreferenceStore::SetString(ExpirationKey, std::to_string(ExpirationDate.ticks));
  storage::PreferenceStore::Save();
}

std::optional<AccessTokenInfo> AccessTokenInfo::GetFromPrefs() {
  const std::string stored = storage::PreferenceStore::GetString(TokenKey);
  if (stored.empty()) return std::nullopt;
  auto token = Internal::TokenProtection::Open(stored);
  if (!token || token->empty()) {
    engine::Log::Warning(std::string(kTag) + "The stored token cannot be read back, ignoring it");
    return std::nullopt;
  }
  auto ticks = ParseTicks(storage::PreferenceStore::GetString(ExpirationKey));
  if (!ticks) {
    engine::Log::Warning(std::string(kTag) + "The stored token has no readable expiry, ignoring it");
    return std::nullopt;
  }
  return AccessTokenInfo{std::move(*token), DateTime{*ticks}};
}

void AccessTokenInfo::ClearFromPrefs() {
  storage::PreferenceStore::DeleteKey(TokenKey);
  storage::PreferenceStore::DeleteKey(ExpirationKey);
  storage::PreferenceStore::Save();
}

}  // namespace ZNT::GoogleDriveAccess

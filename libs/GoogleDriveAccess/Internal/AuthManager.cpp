#include "libs/GoogleDriveAccess/Internal/AuthManager.h"

#include <cctype>
#include <utility>

#include "libs/GoogleDriveAccess/Internal/AuthSettings.h"
#include "libs/GoogleDriveAccess/Internal/JWT.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Resources.h"

namespace ZNT::GoogleDriveAccess::Internal {
namespace {

// application/x-www-form-urlencoded: unreserved characters as they are,
// every other byte as %XX.
std::string FormEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int64_t UnixSeconds(DateTime t) {
  int64_t ms = t.ToUnixMilliseconds();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace

void AuthManager::Init() {
  if (expiry_) expiry_->Stop();
  status_ = AuthStatus::NotAuthd;
  accessToken_.reset();
  if (auto stored = AccessTokenInfo::GetFromPrefs(); stored && stored->ExpirationDate > AccessTokenInfo::Now())
    accessToken_ = std::move(stored);
  if (accessToken_) {
    StartExpiry();
    status_ = AuthStatus::Authd;
  } else {
    // An expired or unreadable token is of no use to anyone.
    AccessTokenInfo::ClearFromPrefs();
  }
}

bool AuthManager::IsReadyToRequest() const { return status_ != AuthStatus::Authing && net::Connectivity::IsOnline(); }

std::optional<JWTParams> AuthManager::LoadParams() {
  if (!storage::Resources::Exists(JWTParamsPath)) return std::nullopt;
  auto text = storage::Resources::LoadText(JWTParamsPath);
  if (!text || text->empty()) return std::nullopt;
  std::string error;
  auto params = JWTParams::Parse(*text, &error);
  if (!params && Logs(LogLevel::ErrorsOnly)) engine::Log::Warning(GetTag() + "Couldnt parse jwtParams: " + error);
  return params;
}

std::optional<std::string> AuthManager::LoadKey(const JWTParams& params) {
  // The key is never part of the game's resources, which every player gets:
  // only the "env:" form is followed.
  std::optional<std::string> bytes;
  if (auto path = AuthSettings::PathFromEnvParameter(params.keyPath)) bytes = storage::ReadFile(*path);
  if ((!bytes || bytes->empty()) && Logs(LogLevel::ErrorsOnly)) engine::Log::Error("[JWT] Key not found!");
  return bytes;
}

void AuthManager::RequestAuth() {
  jwtParams = LoadParams();
  if (!net::Connectivity::IsOnline()) return Fail("No net");
  if (!jwtParams) return Fail("No JWT params");
  std::string why;
  auto host = AuthSettings::TokenHost(&why);
  if (!host) {
    if (Logs(LogLevel::ErrorsOnly)) engine::Log::Error(GetTag() + why);
    return Fail("No token host");
  }

  ClearToken();

  JWT jwt(*jwtParams);
  jwt.issueSeconds = UnixSeconds(AccessTokenInfo::Now());
  if (auto key = LoadKey(*jwtParams)) jwt.SetCertData(std::move(*key));
  auto assertion = jwt.Get();
  jwt.SetCertData({});
  StopRoutines();
  if (!assertion) return Fail("JWT signing failed");

  status_ = AuthStatus::Authing;
  requestDate = AccessTokenInfo::Now();
  std::string form = "grant_type=" + FormEncode(GrantType) + "&assertion=" + FormEncode(*assertion);
  tokenRequest_ = UniversalRoutine::Start(this, TokenRequest(*host + std::string(TokenPath), std::move(form)));
}

engine::Routine AuthManager::TokenRequest(std::string url, std::string form) {
  if (Logs(LogLevel::All)) engine::Log::Info(GetTag() + "Starting auth");
  auto request = net::WebRequest::Post(std::move(url), std::move(form), "application/x-www-form-urlencoded");
  co_await request->SendAndWait();

  if (request->result() != net::WebResult::Success) {
    if (Logs(LogLevel::ErrorsOnly)) engine::Log::Error(GetTag() + "Auth failed:\n" + request->error());
    Fail("WWW error:\n" + request->error());
    co_return;
  }
  const std::string& reply = request->text();
  std::string token;
  if (auto parsed = jsonrec::ParseOrderedValue(reply); parsed && parsed->is_object()) {
    auto it = parsed->find("access_token");
    if (it != parsed->end() && it->is_string()) token = it->get<std::string>();
  }
  if (token.empty()) {
    if (Logs(LogLevel::ErrorsOnly))
      engine::Log::Error(GetTag() + "Auth response, but no access token:\n" + reply);
    Fail("No token returned:\n" + reply);
    co_return;
  }
  // The reply holds the token: only the fact is logged.
  if (Logs(LogLevel::All)) engine::Log::Info(GetTag() + "Auth success");
  accessToken_ = AccessTokenInfo{std::move(token), requestDate + TimeSpan::FromSeconds(TokenLifetimeSeconds)};
  status_ = AuthStatus::Authd;
  reason_.clear();
  StartExpiry();
  AccessTokenRefreshedEvent.Raise();
  if (accessToken_) accessToken_->SaveToPrefs();
}

void AuthManager::StartExpiry() {
  if (expiry_) expiry_->Stop();
  expiry_ = UniversalRoutine::Start(this, Expiry());
}

engine::Routine AuthManager::Expiry() {
  const double seconds = accessToken_ ? static_cast<double>(accessToken_->ExpirationSeconds()) : 0.0;
  engine::Routine wait = UniversalRoutine::WaitForRealSeconds(seconds);
  co_await wait;
  if (Logs(LogLevel::All)) engine::Log::Info(GetTag() + "Token expired, clearing");
  status_ = AuthStatus::AuthExpired;
  accessToken_.reset();
  AccessTokenInfo::ClearFromPrefs();
}

void AuthManager::ClearToken() {
  if (expiry_) expiry_->Stop();
  accessToken_.reset();
  AccessTokenInfo::ClearFromPrefs();
  if (status_ == AuthStatus::Authd) status_ = AuthStatus::NotAuthd;
}

void AuthManager::StopRoutines() {
  if (expiry_) expiry_->Stop();
  if (tokenRequest_) tokenRequest_->Stop();
}

void AuthManager::Fail(std::string reason) {
  status_ = AuthStatus::AuthFailed;
  reason_ = std::move(reason);
}

}  // namespace ZNT::GoogleDriveAccess::Internal

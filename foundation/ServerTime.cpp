#include "foundation/ServerTime.h"

#include <cctype>

#include "foundation/SingleInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"

engine::Ref<ServerTime> ServerTime::instance_;

DateTime ServerTime::Now() {
  ServerTime* clock = instance_.get();
  return clock ? clock->serverTime : DateTime::MinValue();
}

DateTime ServerTime::LocalNow() {
  DateTime now = Now();
  if (!engine::Engine::Exists()) return now;
  auto offset = engine::Engine::Get().wallClock().LocalOffset();
  return now + TimeSpan::FromMinutes(static_cast<double>(offset.count()));
}

bool ServerTime::HasFirstReading() {
  ServerTime* clock = instance_.get();
  return clock && clock->hasReading_;
}

DateTime ServerTime::UnixTimeStampToDateTime(double milliseconds) {
  return DateTime::FromUnixMilliseconds(0) +
         TimeSpan{static_cast<int64_t>(milliseconds * TimeSpan::kTicksPerMillisecond)};
}

std::optional<DateTime> ServerTime::ReadReply(bool success, long status, const std::string& body,
                                              DateTime deviceUtcNow) {
  if (!success || status < 200 || status > 299) return std::nullopt;
  size_t i = 0;
  while (i < body.size() && !std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
  if (i == body.size()) return std::nullopt;
  // More digits than any plausible time has would overflow; such a run is no time.
  int64_t ms = 0;
  int digits = 0;
  for (; i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])); ++i) {
    if (++digits > 15) return std::nullopt;
    ms = ms * 10 + (body[i] - '0');
  }
  DateTime value = DateTime::FromUnixMilliseconds(ms);
  if (value < DateTime::FromCivil(2020, 1, 1)) return std::nullopt;
  if (value > deviceUtcNow + TimeSpan::FromDays(1)) return std::nullopt;
  return value;
}

void ServerTime::Awake() {
  if (!foundation::ClaimSingleInstance(instance_, this, true)) duplicate_ = true;
}

void ServerTime::OnEnable() {
  if (duplicate_) return;
  lastClock_ = engine::Time::unscaledTime();
  GetServerTime();
}

void ServerTime::Update() {
  if (duplicate_) return;
  double now = engine::Time::unscaledTime();
  // Until the first reading the clock stays at the minimum date: there is
  // nothing yet to advance from.
  if (hasReading_ && lastClock_ >= 0 && now > lastClock_) serverTime += TimeSpan::FromSeconds(now - lastClock_);
  lastClock_ = now;
}

void ServerTime::OnApplicationFocus(bool focused) {
  if (focused && !duplicate_) GetServerTime();
}

void ServerTime::OnApplicationPause(bool paused) {
  if (!paused && !duplicate_) GetServerTime();
}

void ServerTime::OnDestroy() {
  if (request_) request_->Abort();
  request_.reset();
}

void ServerTime::GetServerTime() {
  if (routine_) StopRoutine(routine_);
  if (request_) request_->Abort();
  request_ = net::WebRequest::Get(net::Endpoints::Current().timeUrl);
  request_->SetTimeout(kRequestTimeoutSeconds);
  routine_ = StartRoutine("GetTime", GetTime(request_));
}

engine::Routine ServerTime::GetTime(std::shared_ptr<net::WebRequest> request) {
  // Polled rather than awaited through a temporary: g++ 12 mishandles
  // temporaries that live across a suspension.
  request->Send();
  while (!request->isDone()) co_await engine::NextFrame{};
  if (request != request_) co_return;  // a newer request took over
  Apply(*request);
  request_.reset();
}

void ServerTime::Apply(const net::WebRequest& request) {
  DateTime device = DeviceUtcNow();
  auto value = ReadReply(request.result() == net::WebResult::Success, request.responseCode(), request.text(), device);
  // A reply the clock cannot trust counts as no reply: the device's clock is
  // the best guess left.
  serverTime = value ? *value : device;
  hasReading_ = true;
  lastClock_ = engine::Time::unscaledTime();
}

DateTime ServerTime::DeviceUtcNow() const {
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(engine::Engine::Get().wallClock().UtcNow()));
}

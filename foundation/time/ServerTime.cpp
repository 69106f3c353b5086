#include "foundation/time/ServerTime.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/singleton/SingleInstance.h"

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

bool ServerTime::HasServerReading() {
  ServerTime* clock = instance_.get();
  return clock && clock->hasServerReading_;
}

DateTime ServerTime::UnixTimeStampToDateTime(double milliseconds) {
  return DateTime::FromUnixMilliseconds(0) +
         TimeSpan{datetime_detail::TicksOf(milliseconds * TimeSpan::kTicksPerMillisecond)};
}

ServerTime::Reading ServerTime::ReadReply(long status, std::string_view body) {
  if (status < 200 || status > 299) return {std::nullopt, fmt::format("status {}", status)};
  size_t i = 0;
  while (i < body.size() && !std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
  if (i == body.size()) return {std::nullopt, "no digits"};
  // The whole run is read, but the value stops growing past the latest
  // instant allowed, so no length of digits can overflow.
  const int64_t latest = LatestReply().ToUnixMilliseconds();
  int64_t ms = 0;
  for (; i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])); ++i)
    if (ms <= latest) ms = ms * 10 + (body[i] - '0');
  DateTime value = DateTime::FromUnixMilliseconds(std::min(ms, latest + 1));
  if (value < EarliestReply() || value > LatestReply()) return {std::nullopt, "out of range"};
  return {value, {}};
}

void ServerTime::Awake() {
  if (!singleton::ClaimSingleInstance(instance_, this, singleton::kService)) duplicate_ = true;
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
  // An error status is a reply and is judged as one; a request that ended
  // without a whole reply (no connection, a stall, a body past its cap) failed.
  bool replied = request.result() == net::WebResult::Success || request.result() == net::WebResult::ProtocolError;
  std::optional<DateTime> value;
  if (replied) {
    Reading reading = ReadReply(request.responseCode(), request.text());
    value = reading.value;
    if (!value) engine::Log::Warning(std::string(TAG) + "Time reply refused: " + reading.refusal);
  } else {
    engine::Log::Warning(std::string(TAG) + "Time request failed: " + request.error());
  }
  if (value) {
    serverTime = *value;
    hasServerReading_ = true;
  } else if (!hasServerReading_) {
    // Nothing better yet than the device's clock.
    serverTime = DeviceUtcNow();
  }
  hasReading_ = true;
  lastClock_ = engine::Time::unscaledTime();
}

DateTime ServerTime::DeviceUtcNow() const {
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(engine::Engine::Get().wallClock().UtcNow()));
}

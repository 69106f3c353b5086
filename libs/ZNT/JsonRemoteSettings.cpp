/*
 * Fetches a settings document over HTTP, merges it into a target object and reports the outcome
 * through a callback. The public routines differ in their target: this object, a fresh one or the
 * caller's. They all end in LoadToObjectRoutine, which waits for the request, parses, merges and
 * then compares source and target as JSON text.
 */
#include "libs/ZNT/JsonRemoteSettings.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/WebRequest.h"

namespace ZNT {

const char* FetchResultName(JsonRemoteSettings::FetchResult r) {
  switch (r) {
    case JsonRemoteSettings::FetchResult::NewVersion: return "NewVersion";
    case JsonRemoteSettings::FetchResult::Latest: return "Latest";
    case JsonRemoteSettings::FetchResult::InvalidJson: return "InvalidJson";
    case JsonRemoteSettings::FetchResult::ConnectionProblem: return "ConnectionProblem";
  }
  return "?";
}

std::shared_ptr<net::WebRequest> JsonRemoteSettings::GetJson() const {
  auto request = net::WebRequest::Get(remoteJsonUrl);
  request->Send();
  return request;
}

engine::Routine JsonRemoteSettings::LoadFromRemoteRoutine(std::function<void(bool)> onEnd) {
  // The explicit std::function type selects the FetchResult overload.
  return LoadFromRemoteRoutine(std::function<void(FetchResult)>([onEnd = std::move(onEnd)](FetchResult r) {
    if (onEnd) onEnd(r == FetchResult::NewVersion || r == FetchResult::Latest);
  }));
}

engine::Routine JsonRemoteSettings::LoadFromRemoteRoutine(std::function<void(FetchResult)> onEnd) {
  // The object must be owned by a shared_ptr. Passing that ownership on keeps it alive while the
  // routine is suspended.
  auto self = std::static_pointer_cast<JsonRemoteSettings>(shared_from_this());
  return LoadToObjectRoutine(self, self, std::move(onEnd));
}

engine::Routine JsonRemoteSettings::FetchRoutine(std::function<void(FetchResult)> onEnd) {
  auto self = std::static_pointer_cast<JsonRemoteSettings>(shared_from_this());
  auto fresh = std::static_pointer_cast<JsonRemoteSettings>(CreateNew());
  return LoadToObjectRoutine(self, fresh, std::move(onEnd));
}

engine::Routine JsonRemoteSettings::LoadToObject(std::shared_ptr<JsonRemoteSettings> target, bool /*recordUndo*/,
                                                 std::function<void(FetchResult)> onEnd) {
  auto self = std::static_pointer_cast<JsonRemoteSettings>(shared_from_this());
  return LoadToObjectRoutine(self, std::move(target), std::move(onEnd));
}

engine::Routine JsonRemoteSettings::LoadToObjectRoutine(std::shared_ptr<JsonRemoteSettings> self,
                                                        std::shared_ptr<JsonRemoteSettings> target,
                                                        std::function<void(FetchResult)> onEnd) {
  // No lambda here captures the parameters: g++ 12 binds such captures to
  // the caller's copies, which are gone after the first suspension.
  auto request = self->GetJson();
  co_await request->Wait();
  // A completed request is not enough: a reply such as 404 also counts as a connection problem.
  if (request->result() != net::WebResult::Success || request->responseCode() < 200 || request->responseCode() > 299) {
    engine::Log::Error("Remote data fetch failed. [" + self->Name() + "]");
    if (onEnd) onEnd(FetchResult::ConnectionProblem);
    co_return;
  }
  // Copied before the merge, because the target may be this same object and lose its address to
  // the document.
  std::string previousUrl = self->remoteJsonUrl;
  nlohmann::ordered_json document;
  std::string error;
  if (auto parsed = jsonrec::ParseOrderedValue(request->text(), &error)) {
    document = std::move(*parsed);
    if (!document.is_object()) error = "The remote settings document is not a JSON object";
  } else {
    error = "The remote settings document is " + error;
  }
  // Skipped once an error is set, so a document that did not parse or is not an object never
  // touches the target.
  if (error.empty() && !target->OverwriteFrom(document)) error = "The remote settings document does not fit";
  if (!error.empty()) {
    engine::Log::Error(error);
    if (onEnd) onEnd(FetchResult::InvalidJson);
    co_return;
  }
  // A fresh target has no address unless the document supplies one. Left empty, it would differ
  // from the source on that member alone and pass for a new version.
  if (target->remoteJsonUrl.empty()) target->remoteJsonUrl = previousUrl;
  // For a fresh target, maxAge 70 in the document against 65 here gives NewVersion; equal text
  // gives Latest.
  FetchResult result = target->ToJsonText() == self->ToJsonText() ? FetchResult::Latest : FetchResult::NewVersion;
  if (onEnd) onEnd(result);
}

}  // namespace ZNT

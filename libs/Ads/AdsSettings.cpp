/*
 * Looks up placements and refreshes the settings from their remote document. A fetch checks the
 * address, downloads under a size cap, parses the text and applies it through OverwriteFrom, which
 * also guards the address for the next fetch. Each way out of the fetch reports success or failure
 * to onEnd when one is given.
 */
#include "libs/Ads/AdsSettings.h"

#include "platform/engine/Log.h"
#include "platform/net/WebRequest.h"

namespace ZNT::Ads {

// The pointer leads into Ads and is good only until that list changes.
const AdMetadata* AdsSettings::operator[](std::string_view id) const {
  for (const AdMetadata& ad : Ads)
    if (ad.id == id) return &ad;
  return nullptr;
}

bool AdsSettings::TryGet(std::string_view id, const AdMetadata*& placement) const {
  placement = (*this)[id];
  return placement != nullptr;
}

bool IsHttpAddress(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

bool AdsSettings::OverwriteFrom(const nlohmann::ordered_json& value) {
  // Kept before the base call overwrites the field, so a refused address can be put back.
  std::string previousUrl = remoteJsonUrl;
  if (!SettingsOf::OverwriteFrom(value)) return false;
  if (remoteJsonUrl != previousUrl && !IsHttpAddress(remoteJsonUrl)) {
    engine::Log::Warning("[AdsSettings] Ignored a remote address that is not http(s)");
    remoteJsonUrl = previousUrl;
  }
  return true;
}

engine::Routine AdsSettings::LoadFromRemoteRoutine(std::function<void(bool)> onEnd) {
  // The static coroutine takes a shared pointer by value, which keeps the settings alive while the
  // request is awaited.
  return FetchCapped(std::static_pointer_cast<AdsSettings>(shared_from_this()), std::move(onEnd));
}

engine::Routine AdsSettings::FetchCapped(std::shared_ptr<AdsSettings> self, std::function<void(bool)> onEnd) {
  if (!IsHttpAddress(self->remoteJsonUrl)) {
    engine::Log::Error("Remote data fetch failed. [" + self->Name() + "]");
    if (onEnd) onEnd(false);
    co_return;
  }
  auto request = net::WebRequest::Get(self->remoteJsonUrl);
  request->SetMaxBodyBytes(kMaxRemoteDocumentBytes);
  request->Send();
  co_await request->Wait();
  if (request->result() != net::WebResult::Success || request->responseCode() < 200 || request->responseCode() > 299) {
    engine::Log::Error("Remote data fetch failed. [" + self->Name() + "]");
    if (onEnd) onEnd(false);
    co_return;
  }
  std::string previousUrl = self->remoteJsonUrl;
  std::string error;
  auto parsed = jsonrec::ParseOrderedValue(request->text(), &error);
  // The first check that fails words the error, and an empty error means the document was applied.
  // Text that does not parse, or a document such as an array, never reaches OverwriteFrom.
  if (!parsed) {
    error = "The remote settings document is " + error;
  } else if (!parsed->is_object()) {
    error = "The remote settings document is not a JSON object";
  } else if (!self->OverwriteFrom(*parsed)) {
    error = "The remote settings document does not fit";
  }
  if (!error.empty()) {
    engine::Log::Error(error);
    if (onEnd) onEnd(false);
    co_return;
  }
  if (self->remoteJsonUrl.empty()) self->remoteJsonUrl = previousUrl;
  if (onEnd) onEnd(true);
}

}  // namespace ZNT::Ads

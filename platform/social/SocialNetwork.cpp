/*
 * Plays a social network inside the process. A request works out its answer at the time of the
 * call, from the public fields and the login flags, and Later hands it to the callback on the next
 * frame. LogInWithReadPermissions sets the flags that API and CurrentProfile read, so a data
 * request before a successful login gets an error. Pictures travel as PNG bytes, which
 * EncodePicture makes and DecodePicture turns back into pixels.
 */
#include "platform/social/SocialNetwork.h"

#include <png.h>

#include <utility>

#include "platform/services/MainThread.h"
#include "platform/services/ServiceSlot.h"

namespace social {
namespace {

services::ServiceSlot<ISocialNetwork>& Slot() {
  static services::ServiceSlot<ISocialNetwork> slot([] { return std::make_unique<LocalSocialNetwork>(); });
  return slot;
}

// A callback of this client, dropped when the client went before the frame.
template <class F>
void Later(const std::shared_ptr<bool>& alive, F fn) {
  // The queued function must not own the flag: a shared_ptr here would keep it alive, and the
  // check would pass even after the client and the captured this were gone.
  std::weak_ptr<bool> weak = alive;
  services::RunNextFrame([weak, fn = std::move(fn)]() mutable {
    if (weak.lock()) fn();
  });
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

LocalSocialNetwork::LocalSocialNetwork() {
  profile.firstName = "Robin";
  pictureBytes = EncodePicture(100, 100, 0x3A7BD5FF);
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  ++initCount;
  if (initializing_) return;
  initializing_ = true;
  Later(alive_, [this, onInitComplete = std::move(onInitComplete)] {
    // Both flags change before the callback, so inside it IsInitialized is already true and
    // another Init is accepted.
    initializing_ = false;
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void LocalSocialNetwork::API(const std::string& query, HttpMethod /*method*/,
                             std::function<void(const GraphResult&)> onDone) {
  requests.push_back(query);
  GraphResult result;
  if (!loggedIn_) {
    result.error = "An active access token must be used to query information about the current user.";
  } else if (query == "/me" || query == "me") {
    if (meError.empty())
      result.rawResult = "{\"first_name\":\"" + profile.firstName + "\",\"id\":\"1000\"}";
    else
      result.error = meError;
  } else if (StartsWith(query, "me/picture") || StartsWith(query, "/me/picture")) {
    if (pictureError.empty())
      result.picture = pictureBytes;
    else
      result.error = pictureError;
  } else {
    result.error = "Unknown path components: " + query;
  }
  Later(alive_, [result = std::move(result), onDone = std::move(onDone)] {
    if (onDone) onDone(result);
  });
}

void LocalSocialNetwork::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                  std::function<void(const LoginResult*)> onDone) {
  logins.push_back(permissions);
  LoginResult result;
  // The flags change at once, a frame before onDone runs. Cancel and Error leave an earlier login
  // standing.
  switch (nextLogin) {
    case LoginOutcome::Success:
      loggedIn_ = true;
      profileKnown_ = true;
      result.grantedPermissions = std::move(permissions);
      result.rawResult = "{\"access_token\":\"stand-in\"}";
      break;
    case LoginOutcome::Cancel: result.cancelled = true; break;
    case LoginOutcome::Error: result.error = "The login could not be completed."; break;
  }
  // Copied now, so changing the field before the frame does not alter this answer. Only the answer
  // is lost: a Success outcome has still logged in.
  const bool lose = loseLoginAnswer;
  Later(alive_, [result = std::move(result), lose, onDone = std::move(onDone)] {
    if (onDone) onDone(lose ? nullptr : &result);
  });
}

std::optional<Profile> LocalSocialNetwork::CurrentProfile() const {
  if (!profileKnown_) return std::nullopt;
  return profile;
}

void LocalSocialNetwork::LogOut() {
  ++logoutCount;
  loggedIn_ = false;
}

std::optional<Texture> DecodePicture(const std::vector<uint8_t>& bytes, int maxSide, size_t maxBytes) {
  if (bytes.empty() || bytes.size() > maxBytes) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // Only the header has been read here, so a huge picture is refused before its pixels are
  // allocated: with the default limit the buffer below is at most 256 * 256 * 4 = 262144 bytes.
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Texture out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

std::vector<uint8_t> EncodePicture(int width, int height, uint32_t rgba) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Shifts fix the byte order on any machine: 0x3A7BD5FF is stored as 3A, 7B, D5, FF.
    pixels[i] = static_cast<uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<uint8_t>(rgba);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer the call only computes the size; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

ISocialNetwork& SocialNetwork::Get() { return Slot().Get(); }
// Destroys the previous client, so a reference from an earlier Get must not be kept across Set or
// Reset.
void SocialNetwork::Set(std::unique_ptr<ISocialNetwork> client) { Slot().Set(std::move(client)); }
void SocialNetwork::Reset() { Slot().Reset(); }

}  // namespace social

#include "home/settings/FacebookManager.h"

#include "foundation/AccountManager.h"
#include "home/dino/NameRules.h"
#include "platform/engine/Object.h"

namespace Facebook {
namespace {

// The client's answer arrives a frame later; the wrapper may be gone by then.
template <class F>
auto Guarded(FacebookManager* self, F fn) {
  engine::Ref<FacebookManager> ref(self);
  return [ref, fn = std::move(fn)](auto&&... args) mutable {
    if (FacebookManager* m = ref.get()) fn(*m, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

bool FacebookManager::IsInitialized() const { return client().IsInitialized(); }

void FacebookManager::Init() {
  if (client().IsInitialized()) return;
  client().Init(Guarded(this, [](FacebookManager& m) { m.OnInitComplete(); }),
                Guarded(this, [](FacebookManager& m, bool shown) { m.OnHideEngine(shown); }));
}

void FacebookManager::OnHideEngine(bool /*isGameShown*/) {}

void FacebookManager::OnInitComplete() {
  _isLoggedIn = client().IsLoggedIn();
  RefreshIsLoggedIn(Guarded(this, [](FacebookManager& m, bool ok) { m.OnInitComplete_Continue(ok); }));
}

void FacebookManager::OnInitComplete_Continue(bool /*loggedIn*/) {
  if (_isLoggedIn && !_profileAvatarSprite) LoadProfilePicture();
  InitCompletedEvent.Raise();
}

void FacebookManager::RefreshIsLoggedIn(std::function<void(bool)> callback) {
  if (client().IsLoggedIn()) {
    client().API("/me", social::HttpMethod::GET,
                 Guarded(this, [callback](FacebookManager& m, const social::GraphResult& result) {
                   m._isLoggedIn = result.error.empty();
                   if (callback) callback(m._isLoggedIn);
                 }));
    return;
  }
  _isLoggedIn = false;
  if (callback) callback(false);
}

void FacebookManager::Login() {
  client().LogInWithReadPermissions(
      {"public_profile"},
      Guarded(this, [](FacebookManager& m, const social::LoginResult* result) { m.OnLoginComplete(result); }));
}

void FacebookManager::OnLoginComplete(const social::LoginResult* result) {
  client().ActivateApp();
  if (!result) return;
  const std::optional<social::Profile> profile = client().CurrentProfile();
  const std::string name = profile ? profile->firstName : std::string();
  if (name.empty()) return;
  // Only a login that went through may speak for the player: a cancelled or
  // failed one must not bring back the name and picture of an earlier profile.
  const bool succeeded = result->error.empty() && !result->cancelled;
  if (succeeded) {
    // The same rules as a typed name; a refused one leaves the player's own.
    const std::string cleaned = home::CleanName(name);
    if (home::IsNameAllowed(cleaned)) AccountManager::ChangePlayerName(cleaned);
    AccountManager::ChangeAvatar(PlayerAvatarType::facebook, -1);
  }
  RefreshIsLoggedIn(Guarded(this, [](FacebookManager& m, bool ok) { m.OnLoginComplete_Continue(ok); }));
}

void FacebookManager::OnLoginComplete_Continue(bool /*loggedIn*/) {
  if (_isLoggedIn && !_profileAvatarSprite) LoadProfilePicture();
  LoginChangedEvent.Raise();
}

void FacebookManager::Logout() {
  client().LogOut();
  _profileAvatarTexture.reset();
  _isLoggedIn = false;
  LoginChangedEvent.Raise();
}

std::optional<std::string> FacebookManager::GetUserProfilePicture() {
  if (!IsInitialized() || !_isLoggedIn) return std::nullopt;
  if (_profileAvatarSprite) return _profileAvatarSprite;
  LoadProfilePicture();
  return std::nullopt;
}

void FacebookManager::LoadProfilePicture() { LoadUserPicture("me"); }

void FacebookManager::LoadUserPicture(const std::string& userId) {
  if (!client().HasCurrentAccessToken()) return;
  client().API(
      userId + "/picture?width=100&height=100", social::HttpMethod::GET,
      Guarded(this, [](FacebookManager& m, const social::GraphResult& result) { m.OnLoadPictureComplete(&result); }));
}

void FacebookManager::OnLoadPictureComplete(const social::GraphResult* result) {
  if (!result) return;
  // Bytes from the network: decoded within a size bound, and a picture that
  // does not decode counts as none (the account keeps its default avatar).
  std::optional<social::Texture> texture;
  if (result->error.empty()) texture = social::DecodePicture(result->picture);
  _profileAvatarTexture = std::move(texture);
  if (!_profileAvatarTexture) return;
  _profileAvatarSprite = kProfileSprite;
  ProfileAvatarChangedEvent.Raise();
}

}  // namespace Facebook

#pragma once
// The game's wrapper over the social-network client: logs the player in with
// the public profile, confirms the login with a profile request, gives the
// profile's first name and picture to the account, and keeps the 100 x 100
// profile picture as a sprite. Lives for the whole application.
#include <optional>
#include <string>

#include "libs/ZNT/AtomicEvent.h"
#include "libs/ZNT/Singleton.h"
#include "platform/social/SocialNetwork.h"

namespace Facebook {

class FacebookManager : public ZNT::Singleton<FacebookManager> {
 public:
  // The sprite id the loaded profile picture is shown under.
  static constexpr const char* kProfileSprite = "social_profile_picture";

  static inline ZNT::AtomicEvent<> InitCompletedEvent;
  static inline ZNT::AtomicEvent<> ProfileAvatarChangedEvent;
  static inline ZNT::AtomicEvent<> LoginChangedEvent;

  std::optional<social::Texture> _profileAvatarTexture;
  std::optional<std::string> _profileAvatarSprite;
  bool _isLoggedIn = false;

  bool IsInitialized() const;
  bool IsLoggedIn() const { return _isLoggedIn; }
  void IsLoggedIn(bool value) { _isLoggedIn = value; }

  void Init();
  void Login();
  void Logout();
  // The cached sprite while initialised and logged in; otherwise empty. A
  // missing sprite starts loading it.
  std::optional<std::string> GetUserProfilePicture();

  // Steps the client's answers run (public for the client's callbacks).
  void OnInitComplete();
  void OnHideEngine(bool isGameShown);
  void OnInitComplete_Continue(bool loggedIn);
  void OnLoginComplete(const social::LoginResult* result);
  void OnLoginComplete_Continue(bool loggedIn);
  void RefreshIsLoggedIn(std::function<void(bool)> callback);
  void LoadProfilePicture();
  void LoadUserPicture(const std::string& userId);
  void OnLoadPictureComplete(const social::GraphResult* result);

  // The wrapper writes no log lines.
  void Log(const std::string&) {}
  void LogWarning(const std::string&) {}
  void LogError(const std::string&) {}

 private:
  social::ISocialNetwork& client() const { return social::SocialNetwork::Get(); }
};

}  // namespace Facebook

#pragma once
// The account service: the player's name and avatar.
#include <functional>
#include <string>

#include "foundation/Manager.h"
#include "foundation/records/AccountData.h"
#include "platform/engine/Event.h"

class AccountManager : public Manager<AccountManager> {
 public:
  void Init() override;

  static AccountData* _accountData;
  static inline engine::Event<const std::string&> onPlayerNameChanged;
  static inline engine::Event<> onPlayerAvatarChanged;

  static std::string playerName();
  static PlayerAvatar playerAvatar();
  static void ChangePlayerName(const std::string& name);
  static void ChangeAvatar(PlayerAvatarType avatarType, int id);

  // The picture of the chosen avatar: the social profile picture when that
  // is chosen and available, else the local avatar picture (empty when the
  // index has no picture).
  static std::string GetPlayerAvatarSprite();
  // Filled by the social-login wrapper: its profile picture when it is
  // initialised, logged in and has one, else empty.
  static inline std::function<std::string()> socialProfilePicture;
};

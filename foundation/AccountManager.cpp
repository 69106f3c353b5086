/*
 * Gives access to the player's name and avatar in the loaded save data and raises events when they
 * change. Before Init, or without save data, reads give empty defaults.
 */
#include "foundation/AccountManager.h"

#include "foundation/GameAssets.h"
#include "foundation/save/GameData.h"

AccountData* AccountManager::_accountData = nullptr;

void AccountManager::Init() {
  _accountData = GameData::TryAccountData();
  IsInitialized = true;
}

std::string AccountManager::playerName() { return _accountData ? _accountData->playerName : std::string(); }

PlayerAvatar AccountManager::playerAvatar() { return _accountData ? _accountData->playerAvatar : PlayerAvatar{}; }

void AccountManager::ChangePlayerName(const std::string& name) {
  if (_accountData) _accountData->playerName = name;
  // Raised even when there is no account data to store the name in.
  onPlayerNameChanged.Raise(name);
}

void AccountManager::ChangeAvatar(PlayerAvatarType avatarType, int id) {
  if (_accountData) {
    _accountData->playerAvatar.type = avatarType;
    // Other avatar types leave local_id alone, so GetPlayerAvatarSprite can fall back to the last
    // local picture when no social one is available.
    if (avatarType == PlayerAvatarType::local) _accountData->playerAvatar.local_id = id;
  }
  onPlayerAvatarChanged.Raise();
}

std::string AccountManager::GetPlayerAvatarSprite() {
  PlayerAvatar avatar = playerAvatar();
  if (avatar.type == PlayerAvatarType::facebook && socialProfilePicture) {
    std::string picture = socialProfilePicture();
    if (!picture.empty()) return picture;
  }
  return GameAssets::GetPlayerAvatarSprite(avatar.local_id);
}

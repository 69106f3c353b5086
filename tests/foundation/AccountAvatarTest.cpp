/*
 * Checks which picture the account manager reports for local and social avatars. The fixture fills
 * an asset registry with three sprites, creates the game data before the account manager, and
 * clears the manager's static members afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/save/GameData.h"
#include "tests/foundation/FoundationFixture.h"

class AccountAvatarTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    auto assets = std::make_shared<GameAssetsSO>();
    assets->playerAvatarSpriteList = {"avatar_0", "avatar_1", "avatar_2"};
    auto* registry = engine::SceneObject::Create("GameAssets")->AddComponent<GameAssets>();
    registry->_gameAssets = assets;
    engine::SceneObject::Create("GameData")->AddComponent<GameData>();
    engine::SceneObject::Create("AccountManager")->AddComponent<AccountManager>()->Init();
  }
  void TearDown() override {
    // Static, and set by a test to a lambda that refers to its locals, so it must not outlive the
    // test.
    AccountManager::socialProfilePicture = nullptr;
    AccountManager::_accountData = nullptr;
    FoundationTest::TearDown();
  }
};

TEST_F(AccountAvatarTest, LocalPictureComesFromTheAssetRegistry) {
  AccountManager::ChangeAvatar(PlayerAvatarType::local, 2);
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), "avatar_2");
  // Three sprites give valid indices 0 to 2; 3 is the first one past the end and yields an empty
  // string instead of a failed read.
  AccountManager::ChangeAvatar(PlayerAvatarType::local, 3);
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), "") << "an index past the list has no picture";
}

TEST_F(AccountAvatarTest, SocialAvatarKeepsTheLocalIndexForWhenTheLoginEnds) {
  AccountManager::ChangeAvatar(PlayerAvatarType::local, 1);
  // The 7 must not replace local_id, which stays 1 and selects avatar_1 once the social picture is
  // gone.
  AccountManager::ChangeAvatar(PlayerAvatarType::facebook, 7);
  EXPECT_EQ(AccountManager::playerAvatar().local_id, 1);
  std::string profile = "profile_picture";
  // Asked again on each lookup, so emptying the string is enough to switch to the local picture.
  AccountManager::socialProfilePicture = [&] { return profile; };
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), "profile_picture");
  profile.clear();  // logged out: no profile picture any more
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), "avatar_1");
}

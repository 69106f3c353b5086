/*
 * Drives the game's social login through a local client whose next outcome, profile and picture
 * bytes a test sets before it logs in. The fixture boots to the home, waits until the client is
 * initialised and counts the login events. A test then runs a login to its event and compares what
 * AccountManager reports with what the save file holds. The last test does the same through the
 * settings popup, with taps on its button.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/save/GameData.h"
#include "home/settings/FacebookManager.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/settings/PopupSettings.h"
#include "platform/engine/Engine.h"
#include "platform/social/SocialNetwork.h"
#include "tests/scenario/GameHarness.h"

using Facebook::FacebookManager;
using social::LoginOutcome;

namespace {

// The game with the social stand-in the test holds; the start-up has
// initialised the wrapper.
class SocialLogin : public ::testing::Test {
 protected:
  // The client has to be in place before Boot, since the start-up initialises the one it finds.
  // Reaching the home is not enough to begin: the client may finish initialising later, so that is
  // waited for separately.
  void SetUp() override {
    auto client = std::make_unique<social::LocalSocialNetwork>();
    net = client.get();
    social::SocialNetwork::Set(std::move(client));
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal([] { return engine::Engine::Get().activeScene().name == "MainMenu"; }, 30, "home"));
    ASSERT_TRUE(h.RunUntil([] { return FacebookManager::Instance() && FacebookManager::Instance()->IsInitialized(); },
                           120, "the social client initialised"));
    login = FacebookManager::LoginChangedEvent.Add([this] { ++loginEvents; });
  }
  // The listener captures this fixture, so it comes off the static event before the fixture goes.
  // The game stops before its client is reset.
  void TearDown() override {
    FacebookManager::LoginChangedEvent.Remove(login);
    h.Stop();
    social::SocialNetwork::Reset();
  }

  // Runs one login attempt to its end. The event count is read before the call, so an event raised
  // inside Login() itself still counts. Not for a login that raises no event.
  void Login(LoginOutcome outcome) {
    net->nextLogin = outcome;
    const int before = loginEvents;
    FacebookManager::Instance()->Login();
    h.RunUntil([&] { return loginEvents > before; }, 60, "the login finished");
    h.Step(3);  // the picture request, when one went out
  }

  // Saves first, so that the JSON read back holds the account as it is now and not as of some
  // earlier save.
  nlohmann::json StoredAccount() {
    GameData::Instance()->Save();
    return h.ReadSaveJson()["accountData"];
  }

  harness::GameHarness h;
  social::LocalSocialNetwork* net = nullptr;
  int login = 0;
  int loginEvents = 0;
};

}  // namespace

TEST_F(SocialLogin, SuccessTakesTheProfileNameAndPicture) {
  // The line break is dropped and the tag characters stay: "Sam\n<b>" is stored as "Sam<b>".
  net->profile.firstName = "Sam\n<b>";
  Login(LoginOutcome::Success);
  EXPECT_TRUE(FacebookManager::Instance()->IsLoggedIn());
  EXPECT_EQ(net->logins, (std::vector<std::vector<std::string>>{{"public_profile"}}));
  EXPECT_EQ(AccountManager::playerName(), "Sam<b>") << "the name rules of a typed name";
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), FacebookManager::kProfileSprite);
  const nlohmann::json account = StoredAccount();
  EXPECT_EQ(account["playerName"], "Sam<b>");
  // Type 1 goes with the social picture; a local avatar is stored as type 0 with its local_id, as
  // the next test reads it.
  EXPECT_EQ(account["playerAvatar"]["type"], 1);

  FacebookManager::Instance()->Init();  // a second Init does nothing
  EXPECT_EQ(net->initCount, 1);
  FacebookManager::Instance()->Logout();
  EXPECT_FALSE(FacebookManager::Instance()->GetUserProfilePicture());
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), GameAssets::GetPlayerAvatarSprite(0))
      << "logged out: the local avatar again";
}

// A cancelled or failed login after an earlier one must not bring the
// earlier profile back over what the player chose since.
TEST_F(SocialLogin, CancelAndErrorKeepTheStoredNameAndAvatar) {
  // An earlier login stores "Sam" and the social picture, then the player picks "Robin" and local
  // avatar 2. If a failed login replayed the old profile, it would show as "Sam" or as type 1.
  net->profile.firstName = "Sam";
  Login(LoginOutcome::Success);
  FacebookManager::Instance()->Logout();
  AccountManager::ChangePlayerName("Robin");
  AccountManager::ChangeAvatar(PlayerAvatarType::local, 2);

  for (LoginOutcome outcome : {LoginOutcome::Cancel, LoginOutcome::Error}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    const int events = loginEvents;
    Login(outcome);
    EXPECT_EQ(loginEvents, events + 1) << "listeners hear the login ended";
    EXPECT_FALSE(FacebookManager::Instance()->IsLoggedIn());
    const nlohmann::json account = StoredAccount();
    EXPECT_EQ(account["playerName"], "Robin");
    EXPECT_EQ(account["playerAvatar"]["type"], 0);
    EXPECT_EQ(account["playerAvatar"]["local_id"], 2);
  }
}

TEST_F(SocialLogin, RefusedNamesAndBadPicturesKeepTheDefaults) {
  AccountManager::ChangePlayerName("Robin");
  // The login itself succeeds, but its name and its picture are each refused, so both fall back on
  // their own to what was there before.
  net->profile.firstName = "Idiot";
  net->pictureBytes = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  Login(LoginOutcome::Success);
  EXPECT_TRUE(FacebookManager::Instance()->IsLoggedIn());
  EXPECT_EQ(AccountManager::playerName(), "Robin") << "a bad word never becomes the name";
  EXPECT_FALSE(FacebookManager::Instance()->_profileAvatarSprite);
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), GameAssets::GetPlayerAvatarSprite(0))
      << "an undecodable picture keeps the default avatar";

  net->pictureBytes = social::EncodePicture(1024, 1024, 0xFF0000FF);
  // Asks for the picture again without a second login. 1024 x 1024 is refused, then 100 x 100 is
  // taken, which shows that an earlier refusal does not block a later good picture.
  FacebookManager::Instance()->LoadProfilePicture();
  h.Step(3);
  EXPECT_FALSE(FacebookManager::Instance()->_profileAvatarSprite) << "larger than 256 x 256";
  net->pictureBytes = social::EncodePicture(100, 100, 0xFF0000FF);
  FacebookManager::Instance()->LoadProfilePicture();
  h.Step(3);
  EXPECT_EQ(AccountManager::GetPlayerAvatarSprite(), FacebookManager::kProfileSprite);
}

TEST_F(SocialLogin, AnEmptyFirstNameChangesNothing) {
  net->profile.firstName = "";
  const int events = loginEvents;
  const size_t requests = net->requests.size();
  net->nextLogin = LoginOutcome::Success;
  // Called directly and not through the fixture's Login(), which waits for an event that must not
  // come here.
  FacebookManager::Instance()->Login();
  h.Step(5);
  EXPECT_EQ(loginEvents, events) << "no confirmation, no event";
  EXPECT_EQ(net->requests.size(), requests);
  EXPECT_EQ(net->activateCount, 1);
}

// The settings popup follows the login: its button text, the social avatar
// button of the profile editor and the picture.
TEST_F(SocialLogin, SettingsPopupFollowsTheLogin) {
  MenuPopupController::Instance()->ShowPopupSettings();
  UI::Popups::PopupSettings* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        // The cast gives null while no popup, or another kind of popup, is active, so the wait
        // ends only on the settings popup.
        popup = dynamic_cast<UI::Popups::PopupSettings*>(UI::Popups::PopupManager::Instance()->ActivePopup());
        return popup != nullptr;
      },
      120, "settings open"));
  h.Step(2);
  EXPECT_EQ(popup->facebookBttnLabel->localizationId, "settings_connect");
  popup->ShowPlayerProfile();
  // Counted while logged out, as the base for the comparison after the login.
  const size_t localButtons = popup->avatarListHolder->children().size();
  popup->HidePlayerProfile();  // the editor covers the buttons
  ASSERT_FALSE(popup->changeProfile->activeSelf());

  net->nextLogin = LoginOutcome::Success;
  ASSERT_TRUE(h.Tap("FacebookButton"));
  ASSERT_TRUE(h.RunUntil([&] { return popup->facebookPicture->sprite == FacebookManager::kProfileSprite; }, 60,
                         "the picture shown"));
  EXPECT_EQ(popup->facebookBttnLabel->localizationId, "settings_log_out");
  EXPECT_EQ(popup->playerAvatar->sprite, FacebookManager::kProfileSprite);
  popup->ShowPlayerProfile();
  h.Step();
  EXPECT_EQ(popup->avatarListHolder->children().size(), localButtons + 1) << "the social picture joins the list";
  popup->HidePlayerProfile();

  // The same button now logs out, as its label said; the label must turn back too.
  ASSERT_TRUE(h.Tap("FacebookButton"));
  EXPECT_FALSE(FacebookManager::Instance()->IsLoggedIn());
  EXPECT_EQ(popup->facebookBttnLabel->localizationId, "settings_connect");
}

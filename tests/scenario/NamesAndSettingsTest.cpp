#include <gtest/gtest.h>

#include <string>

#include "economy/ShopManager.h"
#include "foundation/AccountManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupManager.h"
#include "home/settings/PopupSettings.h"
#include "home/settings/SettingsCredits.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/GamesService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

using engine::Engine;
using UI::Popups::PopupDinoNameChange;
using UI::Popups::PopupManager;
using UI::Popups::PopupSettings;

namespace {

using scenario::BootToHome;

template <class P>
P* OpenPopup(harness::GameHarness& h) {
  P* found = nullptr;
  h.RunUntil(
      [&] {
        found = scenario::ActivePopupAs<P>();
        return found != nullptr;
      },
      120, "the popup opens");
  return found;
}

// The not-enough-currency warning as the shop asks for it: recorded, queued
// like the real one.
struct WarnJournal {
  std::vector<std::pair<int, int>> currency;  // (amount, currency type)
};
WarnJournal& warns() {
  static WarnJournal j;
  return j;
}
class RecordingWarn : public hometest::TestPopup, public UI::Popups::PopupTextWarnSetUp {
 public:
  void InitQuit() override { Show("quit"); }
  void InitCurrency(int amount, int type) override {
    warns().currency.emplace_back(amount, type);
    Show("currency");
  }
  void InitInfo(const std::string&) override { Show("info"); }
};

// A finger on the popup's button of that name.
bool TapIn(harness::GameHarness& h, UI::Popups::Popup* popup, const std::string& name) {
  for (ui::Button* b : popup->gameObject().GetComponentsInChildren<ui::Button>())
    if (b->gameObject().name() == name) return h.Tap(&b->gameObject());
  ADD_FAILURE() << "no button " << name << " shown";
  return false;
}

// A finger replaces the field's text: a tap focuses it, the keyboard deletes
// what stands there and types the new text.
void Retype(harness::GameHarness& h, ui::InputField* field, const std::string& text) {
  ASSERT_TRUE(h.Type(scenario::PathOf(&field->gameObject()), std::string(ui::Utf8Length(field->text()), '\b') + text));
}

// As a player types: a tap on the field focuses it, the keyboard deletes
// what stands there and types the new name through the window's text path.
void TypeByKeyboard(harness::GameHarness& h, PopupDinoNameChange* popup, const std::string& text) {
  ui::InputField* field = popup->dinoName.get();
  ASSERT_TRUE(h.Tap(scenario::PathOf(&field->gameObject())));
  ASSERT_TRUE(field->isFocused());
  ui::Input::TypeText(std::string(ui::Utf8Length(field->text()), '\b') + text);
  h.Step();
}

bool Shaking(const engine::SceneObject& box) { return tween::IsTweening(box.transform()); }

}  // namespace

// A hatched dino gets its first name for free: a bad name shakes the box and
// keeps the popup open, a good one is taken and the popup closes.
TEST(NameScenario, NamingAHatchedDino) {
  scenario::ScreenSize phone(540, 960);
  harness::GameHarness h;
  BootToHome(h);
  ActiveDino::ChangeName("Dino");  // the name the hatch proposes
  const int hard = ShopManager::Instance()->GetBalance(CurrencyType::HARD);

  MenuPopupController::Instance()->ShowPopupDinoChangeName(true);
  auto* popup = OpenPopup<PopupDinoNameChange>(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->bttnCancel->activeSelf()) << "no way out but a name";
  EXPECT_FALSE(popup->changeCostLabel->gameObject().activeSelf());
  EXPECT_EQ(popup->dinoName->text(), "Dino");
  h.StepSeconds(1);

  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(TypeByKeyboard(h, popup, "Stupid Rex\t"));
  EXPECT_EQ(popup->dinoName->text(), "Stupid Rex\t");
  ASSERT_TRUE(h.Tap("OkButton"));
  EXPECT_TRUE(log.Contains("Illegal text: Stupid Rex")) << "control characters gone";
  EXPECT_TRUE(Shaking(popup->dinoName->gameObject()));
  EXPECT_EQ(popup->refusedCount(), 1);
  EXPECT_TRUE(popup->isOpen()) << "the editor stays open";
  EXPECT_EQ(ActiveDino::dino_name(), "Dino");

  ui::Input::BackKey();  // the back way is closed in hatch mode
  h.Step(2);
  EXPECT_TRUE(popup->isOpen());

  ASSERT_NO_FATAL_FAILURE(TypeByKeyboard(h, popup, "Rex"));
  EXPECT_EQ(popup->dinoName->textComponent->text, "Rex") << "the field shows what was typed";
  ASSERT_TRUE(h.Tap("OkButton"));
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  EXPECT_EQ(ActiveDino::dino_name(), "Rex");
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), hard) << "naming at hatch is free";

  GameData::Instance()->Save();
  const nlohmann::json save = h.ReadSaveJson();
  bool stored = false;
  for (const auto& dino : save["dinoData"]) stored = stored || dino.value("name", "") == "Rex";
  EXPECT_TRUE(stored) << save.dump();
}

// Renaming costs change_name_cost hard: the same name shakes without charge,
// a short balance asks for the warning (queued behind the open popup, which
// stays), enough pays and renames.
TEST(NameScenario, PaidRename) {
  harness::GameHarness h;
  BootToHome(h);
  Engine::Get().RegisterTemplate("PopupTextWarn",
                                 [](engine::SceneObject& root) { root.AddComponent<RecordingWarn>(); });
  warns() = {};
  ActiveDino::ChangeName("Rex");
  const int cost = TSV::Data().constants.change_name_cost;
  ShopManager* shop = ShopManager::Instance();
  shop->DebitBalance(shop->GetBalance(CurrencyType::HARD), CurrencyType::HARD);
  shop->CreditBalance(cost - 1, CurrencyType::HARD);

  MenuPopupController::Instance()->ShowPopupDinoChangeName(false);
  auto* popup = OpenPopup<PopupDinoNameChange>(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->bttnCancel->activeSelf());
  EXPECT_NE(popup->changeCostLabel->text.find(std::to_string(cost)), std::string::npos);

  ASSERT_TRUE(TapIn(h, popup, "OkButton"));  // unchanged name
  EXPECT_EQ(popup->refusedCount(), 1);
  EXPECT_TRUE(warns().currency.empty());

  ASSERT_NO_FATAL_FAILURE(Retype(h, popup->dinoName.get(), "Rexy"));
  ASSERT_TRUE(TapIn(h, popup, "OkButton"));
  h.Step(2);
  ASSERT_EQ(warns().currency, (std::vector<std::pair<int, int>>{{cost, static_cast<int>(CurrencyType::HARD)}}));
  EXPECT_EQ(PopupManager::Instance()->ActivePopup(), popup) << "the warning waits behind the name popup";
  EXPECT_EQ(PopupManager::Instance()->_popupQueue.size(), 2u);
  EXPECT_EQ(ActiveDino::dino_name(), "Rex");
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), cost - 1);

  shop->CreditBalance(1, CurrencyType::HARD);
  ASSERT_TRUE(TapIn(h, popup, "OkButton"));
  EXPECT_EQ(ActiveDino::dino_name(), "Rexy");
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), 0);
  h.Step(2);
  EXPECT_NE(dynamic_cast<RecordingWarn*>(PopupManager::Instance()->ActivePopup()), nullptr) << "the warning comes next";
}

namespace {

PopupSettings* OpenSettings(harness::GameHarness& h) {
  MenuPopupController::Instance()->ShowPopupSettings();
  PopupSettings* popup = OpenPopup<PopupSettings>(h);
  h.Step(2);  // started: the labels are collected
  return popup;
}

std::string LabelText(ZNT::Localization::LocalizedLabel* label) { return label ? label->text() : std::string(); }

}  // namespace

// Sound off through its switch: stored at once, and no sound trigger plays.
TEST(SettingsScenario, SoundSwitchedOffPlaysNothing) {
  harness::GameHarness h;
  BootToHome(h);
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->soundToogle->value(), 1.0f);

  audio::AudioLog::Clear();
  AudioManager::Play("Tap");
  EXPECT_EQ(audio::AudioLog::Played().size(), 1u) << "sound on: the trigger plays";

  ASSERT_TRUE(h.Tap("SoundSwitch"));
  EXPECT_EQ(popup->soundToogle->value(), 0.0f);
  EXPECT_FALSE(PlayerSettings::IsSoundEnabled());
  EXPECT_EQ(PlayerSettings::LoadInt("sound_enabled", 1), 0);
  audio::AudioLog::Clear();
  AudioManager::Play("Tap");
  AudioManager::Play("Back");
  h.Step(2);
  EXPECT_TRUE(audio::AudioLog::Played().empty());

  popup->ToogleMusic(0.5f);  // the threshold is strictly above one half
  EXPECT_FALSE(PlayerSettings::IsMusicEnabled());
  ASSERT_TRUE(h.Tap("SoundSwitch"));
  EXPECT_TRUE(PlayerSettings::IsSoundEnabled());
}

// A language chosen from the list is stored and every label of the popup
// shows it, the closed profile editor's too.
TEST(SettingsScenario, LanguageSwitchRefreshesEveryLabel) {
  harness::GameHarness h;
  BootToHome(h);
  using ZNT::Localization::LocalizationManager;
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->languageDropdown->value(), 0) << "English, the stored default";
  const char* gamesText = services::GamesService::Get().IsAuthenticated() ? "settings_log_out" : "settings_log_in";
  EXPECT_EQ(LabelText(popup->googleBttnLabel.get()), LocalizationManager::GetText(gamesText));
  auto* editorLabel = popup->changeProfile->GetComponentInChildren<ZNT::Localization::LocalizedLabel>(true);
  ASSERT_NE(editorLabel, nullptr);
  const std::string englishEditor = LocalizationManager::GetText("dino_set_name");

  ASSERT_TRUE(h.Tap("Language"));
  auto* arrowButton = popup->languageDropdown->GetComponent<UI::Settings::LanguageDropdownButton>();
  EXPECT_TRUE(popup->languageDropdown->IsExpanded());
  EXPECT_EQ(arrowButton->arrow->sprite, arrowButton->arrowUp);
  ASSERT_TRUE(h.Tap("Item 1"));  // German
  h.Step(2);
  EXPECT_FALSE(popup->languageDropdown->IsExpanded());
  EXPECT_EQ(arrowButton->arrow->sprite, arrowButton->arrowDown);

  EXPECT_EQ(PlayerSettings::GetChosenLanguage(), "de");
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
  const std::string germanEditor = LocalizationManager::GetText("dino_set_name");
  EXPECT_NE(germanEditor, englishEditor);
  EXPECT_EQ(LabelText(editorLabel), germanEditor) << "the inactive editor follows too";
  EXPECT_EQ(LabelText(popup->googleBttnLabel.get()), LocalizationManager::GetText(gamesText));
  EXPECT_FALSE(popup->changeProfile->activeSelf());
}

// The player's name through the profile editor: a bad word is refused (shake,
// editor open, one warning line), a good name is taken and shown escaped.
TEST(SettingsScenario, RenamingThePlayer) {
  harness::GameHarness h;
  BootToHome(h);
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  const std::string before = AccountManager::playerName();
  ASSERT_TRUE(h.Tap("ProfileButton"));
  ASSERT_TRUE(popup->changeProfile->activeSelf());
  EXPECT_FALSE(popup->avatarListHolder->children().empty()) << "one button per local avatar";

  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Retype(h, popup->playerNameInput.get(), "Du Arschloch"));
  ASSERT_TRUE(h.Tap("ProfileOkButton"));
  EXPECT_TRUE(log.Contains("Illegal text: Du Arschloch"));
  EXPECT_TRUE(tween::IsTweening(popup->playerNamePopup->transform())) << "the name box shakes";
  EXPECT_TRUE(popup->changeProfile->activeSelf());
  EXPECT_EQ(AccountManager::playerName(), before);

  ASSERT_NO_FATAL_FAILURE(Retype(h, popup->playerNameInput.get(), "<b>Sam</b>"));
  ASSERT_TRUE(h.Tap("ProfileOkButton"));
  EXPECT_FALSE(popup->changeProfile->activeSelf());
  EXPECT_EQ(AccountManager::playerName(), "<b>Sam</b>") << "stored as typed";
  EXPECT_EQ(popup->playerName->text.find("<b>"), std::string::npos) << "shown, not interpreted";

  ASSERT_TRUE(TapIn(h, popup, "CloseButton"));
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  GameData::Instance()->Save();
  EXPECT_EQ(h.ReadSaveJson()["accountData"]["playerName"], "<b>Sam</b>");
}

// The credits panel: closing is refused while it is open; remote text that is
// not a credits list gives the built-in credits.
TEST(SettingsScenario, CreditsHoldTheCloseButton) {
  harness::GameHarness h;
  BootToHome(h);
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  popup->ShowCredits();  // set-up: its button shows only with credits_enabled, off by default
  h.Step(2);
  auto* credits = popup->creditsPanel->GetComponent<UI::Settings::SettingsCredits>();
  ASSERT_NE(credits, nullptr);
  const size_t lines = credits->content->children().size();
  EXPECT_EQ(lines, Credits::DefaultCredits().elements.size());
  std::vector<bool> stars;  // per header line, in order
  for (engine::SceneObject* line : credits->content->children())
    for (engine::SceneObject* part : line->children())
      if (part->name() == "Star") stars.push_back(part->activeSelf());
  EXPECT_EQ(stars, (std::vector<bool>{false, true, true})) << "only the first header hides its star";

  ui::Input::BackKey();
  h.Step(2);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_TRUE(popup->creditsPanel->activeSelf());
  ASSERT_TRUE(TapIn(h, popup, "CloseCredits"));
  EXPECT_TRUE(popup->isOpen());
  h.Step(2);
  EXPECT_FALSE(popup->creditsPanel->activeSelf());
  ASSERT_TRUE(TapIn(h, popup, "CloseButton"));
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
}

namespace {

// Remote values the test chooses, fetched and in force.
void UseRemoteCredits(harness::GameHarness& h, const std::string& credits) {
  auto fake = std::make_unique<services::FakeRemoteConfig>();
  services::FakeRemoteConfig* remote = fake.get();
  services::RemoteConfigClient::Set(std::move(fake));
  remote->SetDefaults(RemoteConfig::DefaultValues());
  remote->SetRemote("credits_enabled", true);
  remote->SetRemote("credits_content", credits);
  remote->Fetch([](bool) {});
  h.Step(2);
  remote->Activate();
  RemoteConfig::ResetSession();
}

std::vector<std::string> CreditLines(const UI::Settings::SettingsCredits& credits) {
  std::vector<std::string> out;
  for (engine::SceneObject* line : credits.content->children()) {
    if (auto* text = line->GetComponent<ui::Text>())
      out.push_back(line->name().substr(0, 13) + ":" + text->text);
    else if (auto* image = line->GetComponent<ui::Image>())
      out.push_back("logo:" + image->sprite);
  }
  return out;
}

}  // namespace

// Remote credits in force: a logo name only ever selects a row of the logos
// table, a line with two members shows as a person, and remote text that is
// not a credits list falls back to the built-in list.
TEST(SettingsScenario, RemoteCredits) {
  harness::GameHarness h;
  BootToHome(h);
  UseRemoteCredits(h, R"([{"logo":"studio"},{"header":"Art"},{"person":"Pat","header":"Both"},)"
                      R"({"logo":"../../../etc/passwd"},{"header":"Code"},{"person":"Kim"}])");
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->creditsButton->activeSelf()) << "credits_enabled is on";
  ASSERT_TRUE(h.Tap("CreditsButton"));
  h.Step(2);
  auto* credits = popup->creditsPanel->GetComponent<UI::Settings::SettingsCredits>();
  EXPECT_EQ(CreditLines(*credits),
            (std::vector<std::string>{"logo:logo_studio", "CreditsHeader:Art", "CreditsPerson:Pat",
                                      "logo:", "CreditsHeader:Code", "CreditsPerson:Kim"}));
  ASSERT_TRUE(TapIn(h, popup, "CloseCredits"));
  h.Step(2);
  ASSERT_TRUE(TapIn(h, popup, "CloseButton"));
  h.Step(2);

  // Not a list of lines: the built-in list. A line whose member has the wrong
  // type keeps its other members (here none, so it shows nothing).
  const struct {
    const char* text;
    size_t lines;
  } kBroken[] = {
      {"not json at all", Credits::DefaultCredits().elements.size()},
      {R"({"header":"x"})", Credits::DefaultCredits().elements.size()},
      {R"([{"header":5},{"person":"Kim"}])", 1},
  };
  for (const auto& broken : kBroken) {
    SCOPED_TRACE(broken.text);
    UseRemoteCredits(h, broken.text);
    PopupSettings* again = OpenSettings(h);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(TapIn(h, again, "CreditsButton"));
    h.Step(2);
    auto* panel = again->creditsPanel->GetComponent<UI::Settings::SettingsCredits>();
    EXPECT_EQ(panel->content->children().size(), broken.lines);
    ASSERT_TRUE(TapIn(h, again, "CloseCredits"));
    h.Step(2);
    ASSERT_TRUE(TapIn(h, again, "CloseButton"));
    h.Step(2);
  }
}

// The stored language is selected at start without switching anything, the
// list's entries are striped, and an avatar button marks the chosen avatar.
TEST(SettingsScenario, StoredLanguageStripesAndAvatars) {
  harness::GameHarness h;
  BootToHome(h);
  PlayerSettings::SetChosenLanguage("de");
  const std::string before = ZNT::Localization::LocalizationManager::CurrentLangId();
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->languageDropdown->value(), 1) << "German";
  EXPECT_EQ(ZNT::Localization::LocalizationManager::CurrentLangId(), before) << "no switch at start";

  popup->languageDropdown->Show();
  h.Step(2);
  std::vector<bool> stripes;
  for (engine::SceneObject* entry : popup->languageDropdown->Entries())
    stripes.push_back(entry->GetComponent<UI::Settings::LanguageDropdownElement>()->background->enabled());
  ASSERT_GE(stripes.size(), 3u);
  EXPECT_EQ(std::vector<bool>(stripes.begin(), stripes.begin() + 3), (std::vector<bool>{true, false, true}));
  popup->languageDropdown->Hide();

  popup->ShowPlayerProfile();
  h.Step(2);
  auto buttons = popup->avatarListHolder->GetComponentsInChildren<UI::Settings::AvatarButton>();
  ASSERT_GE(buttons.size(), 2u);
  buttons[1]->Click();
  EXPECT_EQ(AccountManager::playerAvatar().local_id, 1);
  EXPECT_FALSE(buttons[0]->selectedObj->activeSelf());
  EXPECT_TRUE(buttons[1]->selectedObj->activeSelf());
  EXPECT_EQ(popup->playerAvatar->sprite, AccountManager::GetPlayerAvatarSprite());
}

// The games-service buttons: sign out stores "no prompt at start"; a sign-in
// that fails changes nothing; one that succeeds stores the prompt again and
// re-reports the achievements; the achievements button shows the screen
// after a sign-in whatever its result.
TEST(SettingsScenario, GamesServiceButtons) {
  harness::GameHarness h;
  auto fake = std::make_unique<services::FakeGamesService>();
  services::FakeGamesService* games = fake.get();
  services::GamesService::Set(std::move(fake));
  BootToHome(h);
  int reReports = 0;
  home::Hooks().updateGPGSAchievements = [&] { ++reReports; };
  PopupSettings* popup = OpenSettings(h);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(games->authenticated) << "signed in at start";

  ASSERT_TRUE(h.Tap("GoogleButton"));
  EXPECT_FALSE(games->authenticated);
  EXPECT_FALSE(PlayerSettings::CanPromptGPGSAtStart());
  EXPECT_EQ(popup->googleBttnLabel->localizationId, "settings_log_in");

  games->nextStatus = services::SignInStatus::Canceled;
  ASSERT_TRUE(h.Tap("GoogleButton"));
  h.Step(2);
  EXPECT_FALSE(PlayerSettings::CanPromptGPGSAtStart());
  EXPECT_EQ(reReports, 0);

  games->nextStatus = services::SignInStatus::Success;
  ASSERT_TRUE(h.Tap("GoogleButton"));
  h.Step(2);
  EXPECT_EQ(games->signIns.back(), services::SignInInteractivity::CanPromptAlways);
  EXPECT_TRUE(PlayerSettings::CanPromptGPGSAtStart());
  EXPECT_EQ(reReports, 1);
  EXPECT_EQ(popup->googleBttnLabel->localizationId, "settings_log_out");

  games->SignOut();
  games->nextStatus = services::SignInStatus::NetworkError;
  PlayerSettings::CanPromptGPGSAtStart(false);
  ASSERT_TRUE(h.Tap("AchievementsButton"));
  h.Step(2);
  EXPECT_EQ(games->showAchievementsCount, 1) << "shown whatever the sign-in answered";
  EXPECT_TRUE(PlayerSettings::CanPromptGPGSAtStart());
  home::Hooks().updateGPGSAchievements = nullptr;
}

// The content tutorial after the first minigame, as a player of variant 2
// meets it: the summary of the first won run (Part II), then at home the
// chest of that win, battle gear in the wardrobe and the battle from the
// arcade, and on the battle's team selection the borrowing (Part III). Each
// step is walked by a finger on what it points at; the step a test starts
// from is stored in the preference store before the boot, as a player past
// the earlier steps has it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "home/dino/EquipmentScreen.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/knives/KnivesGame.h"
#include "minigames/knives/KnivesScene.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoManager.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/TutorialChecks.h"
#include "tests/support/TutorialsBehind.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"
#include "tests/support/StoredPreference.h"
#include "tutorial/ContentTutorialController.h"
#include "tutorial/TutorialToolkit.h"

namespace {

using scenario::Active;
using scenario::At;
using scenario::Interactable;
using scenario::Lifted;
using scenario::StepOnDisk;

using Tutorial::ContentTutorialController;
using UI::Popups::PopupManager;

constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";
constexpr const char* kEntryContinue = "MinigameCanvas/EntryPanel/ContinueButton";
constexpr const char* kPlayroom = "HomeCanvas/Screens/Playroom/";
constexpr const char* kWardrobe = "HomeCanvas/Screens/Equipment/";
constexpr const char* kBattlePlay = "HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame4/Bttns_var1/PlayButton";
constexpr const char* kSelection = "BattleCanvas/DinoSelection/";
constexpr int kFirstWinChest = 41;

bool InScene(const char* name) { return engine::Engine::Get().activeScene().name == name; }

// With PET_SHOTS_DIR set, the harness draws offscreen and each Shoot writes
// the frame there, for a person to look at; without it nothing is drawn.
const char* ShotsDir() { return std::getenv("PET_SHOTS_DIR"); }
void OpenShots(harness::GameHarness& h) {
  if (!ShotsDir()) return;
  h.Configure();
  app::GameApp::OpenDisplay(ui::Screen::width(), ui::Screen::height(), false);
}
void Shoot(harness::GameHarness& h, const std::string& name) {
  if (!ShotsDir()) return;
  h.StepSeconds(0.5);  // entrances over
  display::Display::SaveScreenshot(
      fmt::format("{}/content-{}-{}x{}.png", ShotsDir(), name, ui::Screen::width(), ui::Screen::height()));
}

// The content tutorial's events in the order they were sent.
std::vector<std::string> TutorialEvents(const harness::GameHarness& h) {
  const std::string all = storage::ReadFile(h.dataDir() / "analytics.jsonl").value_or("");
  std::vector<std::string> out;
  const std::string stem = "content_tutorial_done_";
  for (size_t at = all.find(stem); at != std::string::npos; at = all.find(stem, at + 1)) {
    const size_t end = all.find('"', at);
    out.push_back(all.substr(at + stem.size(), end - at - stem.size()));
  }
  return out;
}

// What the game had on disk when the stored step changed, and in which
// scene: seen after the step's routine and before the frame's own commit,
// so only a write followed by a flush shows up on disk already.
struct StepWrite {
  int step;
  std::optional<std::string> onDisk;
  std::string scene;
};
class StepProbe : public engine::Component {
 public:
  std::vector<StepWrite> writes;
  int last = -1;
  bool sawTutorial = false;
  void LateUpdate() override {
    sawTutorial = sawTutorial || ContentTutorialController::Instance() != nullptr;
    const int step = PlayerSettings::MainTutorialStep();
    if (step == last) return;
    writes.push_back({step, StepOnDisk(), engine::Engine::Get().activeScene().name});
    last = step;
  }
};
StepProbe* AddProbe() {
  engine::SceneObject* o = engine::SceneObject::Create("StepProbe");
  engine::MarkPersistent(o);
  auto* probe = o->AddComponent<StepProbe>();
  probe->last = PlayerSettings::MainTutorialStep();
  return probe;
}

// A player of the content tutorial at `step`, every minigame's first-play
// explanation seen: stored before the boot.
void StoreStep(harness::GameHarness& h, int step) {
  h.Configure();
  PlayerSettings::MainTutorialStep(step);
  storage::PreferenceStore::SetInt("main_tutorial_variant", 2);
  testsupport::StoreMinigameTutorialsSeen();
  PlayerSettings::Save();
}

void BootToLeagues(harness::GameHarness& h) {
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntilReal(
      [] {
        LeagueManager* l = LeagueManager::Instance();
        FirestoreManager* f = FirestoreManager::Instance();
        return l && l->IsInitialized && f && f->ConnectedToFirestore && !f->writeToken().empty();
      },
      60, "leagues and the cloud ready"));
  scenario::SeePopupsThrough(h);
}

// Set-up: the active dino hatched and grown up (what battle gear needs).
void GrowUp(harness::GameHarness& h) {
  ASSERT_NE(scenario::HatchedActiveDino(h), nullptr);
  ActiveDino::dinoData()->dinoAge = DinoAge::ADULT;
}

// The tutorial text popup showing, or nullptr.
UI::Popups::PopupTutorialInfo* TextPopup() {
  auto* info = scenario::ActivePopupAs<UI::Popups::PopupTutorialInfo>();
  return info && info->gameObject().activeInHierarchy() ? info : nullptr;
}

// Waits for the next tutorial text and closes it with its OK (a shot of it
// first when shots are asked for).
void CloseText(harness::GameHarness& h, const char* what) {
  ASSERT_TRUE(h.RunUntil([] { return TextPopup() != nullptr; }, 1200, what));
  Shoot(h, what);
  // The next text may open in the frame this one closes.
  engine::Ref<UI::Popups::PopupTutorialInfo> closing(TextPopup());
  ASSERT_TRUE(scenario::TapToClose(h, *closing.get())) << what;
  ASSERT_TRUE(h.RunUntil([closing] { return !closing || TextPopup() != closing.get(); }, 600, what));
}

// From the arcade's knife tile to a run against a fixture opponent whose best
// is `opponentScore`, on a target that does not turn: the first throw hits,
// each later one meets the stuck knife; four throws end the run. Then the
// game over's Continue opens the summary.
void PlayKnives(harness::GameHarness& h, int opponentScore) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  ASSERT_TRUE(h.Tap(At(kPlayroom, "ArcadeButton")));
  ASSERT_TRUE(h.Tap(At(kPlayroom, "ArcadePanel/MainPanel/Minigame5")));
  using namespace Minigame_Knives;
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameKnives") && LevelManager::Instance(); }, 600, "knives"));
  std::vector<ObjectList> tiers;
  for (auto& names : RegisterTargetTemplates({{"LaterPartsStill", 0, 10, 0.0f, {"knives_target_wood"}, {}, ""}}))
    tiers.push_back(ObjectList{names});
  LevelManager::Instance()->targetTemplates = tiers;  // set-up: the case's target
  ASSERT_TRUE(h.RunUntilReal(
      [] {
        engine::SceneObject* o = ui::FindByPath(kEntryContinue);
        auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
        return b && b->interactable;
      },
      30, "an opponent found"));
  auto opponent = std::make_shared<FirestoreUser>();  // set-up: the fixture opponent
  opponent->user_id = "bot_fixture";
  opponent->user_nick = "Fixture";
  opponent->minigame_knives_score = opponentScore;
  LeagueManager::Instance()->opponent = opponent;
  h.StepSeconds(0.6);
  ASSERT_TRUE(h.Tap(kEntryContinue));
  for (int throws = 0; throws < 4; ++throws) {
    ASSERT_TRUE(h.RunUntil(
        [] {
          LevelManager* levels = LevelManager::Instance();
          engine::SceneObject* w = levels ? levels->weaponObj.get() : nullptr;
          auto* weapon = w ? w->GetComponent<ShootWeapon>() : nullptr;
          return (weapon && weapon->isActive) || MinigameManager::Instance()->IsGameOver;
        },
        300, "a knife to throw"));
    if (MinigameManager::Instance()->IsGameOver) break;
    ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/KnivesPanel/ShootButton"));
    h.StepSeconds(0.5);
  }
  ASSERT_TRUE(h.RunUntil([] { return MinigameManager::Instance()->IsGameOver; }, 600, "the game over"));
  h.StepSeconds(2.5);
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameoverPanel/ContinueButton"));
  ASSERT_TRUE(h.RunUntil([] { return Active("MinigameCanvas/SummaryPanel"); }, 120, "the summary"));
}

// Sees the home's entry popups through by taps until the tutorial's first
// text opens; returns the chests offered on the way, in order.
std::vector<int> ChestsBeforeTheFirstText(harness::GameHarness& h) {
  std::vector<int> chests;
  UI::Popups::Popup* seen = nullptr;
  for (int frame = 0; frame < 20000 && !TextPopup(); ++frame) {
    UI::Popups::Popup* open = PopupManager::Instance()->ActivePopup();
    if (open && open->gameObject().activeInHierarchy()) {
      if (auto* chest = dynamic_cast<UI::Popups::PopupOpenChest*>(open)) {
        if (open != seen) chests.push_back(chest->_chestTSV.chest_id);
        if (chest->isOpen() && frame % 5 == 0) {
          const std::string path = scenario::PathOf(&open->gameObject()) + "/";
          const char* part = !chest->opened()      ? "TapToOpenPanel/ChestTap"
                             : !chest->inSummary() ? "RewardsPanel/RewardTap"
                                                   : "SummaryPanel/Close";
          EXPECT_TRUE(h.Tap(path + part));
        }
      } else if (auto* levelUp = dynamic_cast<UI::Popups::PopupDinoLevelUp*>(open)) {
        if (levelUp->canClosePopup && frame % 15 == 0) {
          EXPECT_TRUE(scenario::TapToClose(h, *open));
        }
      } else if (frame % 15 == 0) {
        EXPECT_TRUE(scenario::TapToClose(h, *open));
      }
      seen = open;
    }
    h.Step();
  }
  return chests;
}

}  // namespace

TEST(ContentTutorial, TheFirstWinLeadsThroughTheSummaryThenBattleGearTheBattleAndBorrowing) {
  engine::LogCapture log;
  scenario::ScreenSize phone(540, 960);
  harness::GameHarness h;
  OpenShots(h);
  StoreStep(h, 7);
  ASSERT_NO_FATAL_FAILURE(BootToLeagues(h));
  EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "step 7 runs nothing at home";
  ASSERT_NO_FATAL_FAILURE(GrowUp(h));
  StepProbe* probe = AddProbe();

  // Part II: a won run's summary, its exits hidden until the last text.
  ASSERT_NO_FATAL_FAILURE(PlayKnives(h, 0));
  ASSERT_TRUE(Minigame::MinigameSummaryPanel::Instance->won());
  ASSERT_TRUE(h.RunUntil([] { return TextPopup() != nullptr; }, 600, "tutorial_7_1"));
  EXPECT_FALSE(Active(At(kSummary, "ExitButton")));
  EXPECT_FALSE(Active(At(kSummary, "ContinueButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_7_1"));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_7_2"));
  EXPECT_FALSE(Active(At(kSummary, "ExitButton"))) << "shown again only with the last text";
  ASSERT_TRUE(h.RunUntil([] { return TextPopup() != nullptr; }, 600, "tutorial_7_3"));
  EXPECT_TRUE(Active(At(kSummary, "ExitButton")));
  EXPECT_TRUE(Active(At(kSummary, "ContinueButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_7_3"));
  ASSERT_TRUE(h.RunUntil([] { return PlayerSettings::MainTutorialStep() == 8; }, 120, "step 8"));
  EXPECT_EQ(EquipmentManager::GetChestAmount(kFirstWinChest), 1);
  Shoot(h, "summary-exits-pulse");
  h.Step(30);
  EXPECT_FALSE(PopupManager::AnyPopupActive()) << "the chest waits for the home";
  EXPECT_TRUE(log.Contains("[Tutorial] Step 7 finished"));

  // Home: the entry popups offer the win's chests, chest 41 among them,
  // before the tutorial's first text.
  ASSERT_TRUE(h.Tap(At(kSummary, "ExitButton")));
  ASSERT_TRUE(h.RunUntil(scenario::HomeUp, 600, "MainMenu"));
  const std::vector<int> chests = ChestsBeforeTheFirstText(h);
  EXPECT_NE(std::find(chests.begin(), chests.end(), kFirstWinChest), chests.end());
  EXPECT_EQ(EquipmentManager::GetChestAmount(kFirstWinChest), 0);
  MenuController* menu = MenuController::Instance();
  EXPECT_FALSE(menu->GetComponent<MenuSwipeController>()->enabled());
  EXPECT_FALSE(ui::GroupsAllowInteraction(menu->topMenu.get()));
  EXPECT_TRUE(menu->moodBttn->activeSelf()) << "the need buttons are locked, not hidden";
  EXPECT_FALSE(ui::GroupsAllowInteraction(menu->moodBttn.get()));

  // Step 8: the wardrobe in battle mode, the automatic gear, the way back.
  ASSERT_TRUE(h.RunUntil([] { return TextPopup() != nullptr; }, 600, "tutorial_8_1"));
  EXPECT_FALSE(Interactable("HomeCanvas/SettingsButton")) << "closing the return's arcade does not bring it back";
  EXPECT_FALSE(Active("HomeCanvas/AdjustmentButton"));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_1"));
  EXPECT_FALSE(Active(At(kPlayroom, "ArcadePanel"))) << "the return's arcade is closed";
  EXPECT_FALSE(Interactable(At(kPlayroom, "ArcadeButton"))) << "the game machine is locked";
  ASSERT_TRUE(h.Tap(At(kPlayroom, "WardrobeButton")));
  ASSERT_TRUE(h.RunUntil([] { return TextPopup() != nullptr; }, 600, "tutorial_8_2"));
  EXPECT_FALSE(Active(At(kWardrobe, "Bttns/CloseButton")));
  EXPECT_FALSE(Interactable(At(kWardrobe, "Bttns/Normal")));
  EXPECT_FALSE(Interactable(At(kWardrobe, "Bttns/Emote")));
  EXPECT_FALSE(Interactable(At(kWardrobe, "ItemFilters/Head")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_2"));
  Shoot(h, "battle-tab");
  ASSERT_TRUE(h.Tap(At(kWardrobe, "Bttns/Battle")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_3"));
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 8);
  Shoot(h, "auto");
  ASSERT_TRUE(h.Tap(At(kWardrobe, "GearscorePanel/Auto")));
  h.Step();
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 9) << "stored with the automatic gear";
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_4"));
  Shoot(h, "wardrobe-back");
  ASSERT_TRUE(h.Tap(At(kWardrobe, "Bttns/CloseButton")));

  // Step 9: the game machine, the BATTLE tile first, its play button.
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_5"));
  ASSERT_TRUE(h.Tap(At(kPlayroom, "ArcadeButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_6"));
  EXPECT_EQ(ui::FindByPath(kBattlePlay)->parent()->parent()->GetSiblingIndex(), 0u) << "the BATTLE tile comes first";
  ASSERT_TRUE(h.RunUntil([] { return Lifted(kBattlePlay); }, 120, "the BATTLE play button"));
  Shoot(h, "battle-play");
  ASSERT_TRUE(h.Tap(kBattlePlay));
  ASSERT_TRUE(h.RunUntil([] { return PlayerSettings::MainTutorialStep() == 10; }, 120, "step 10"));

  // Step 10: the battle's team selection, its borrow tab.
  using namespace Minigame_Battle;
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameBattle") && MinigameManager::Instance(); }, 600, "the battle"));
  ASSERT_TRUE(h.RunUntilReal(
      [] {
        engine::SceneObject* o = ui::FindByPath(kEntryContinue);
        auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
        return b && b->interactable;
      },
      30, "an opponent found"));
  h.StepSeconds(0.6);
  ASSERT_TRUE(h.Tap(kEntryContinue));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_7"));
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 10);
  Shoot(h, "borrow");
  ASSERT_TRUE(h.Tap(At(kSelection, "Buttons/TabBorrow")));
  h.Step();
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 11);
  EXPECT_TRUE(Active(At(kSelection, "BorrowList"))) << "the tap also switched the list";

  const std::vector<std::string> expected{"7_1", "7_2", "7_3", "8_1", "8_2", "8_3", "8_4", "8_5", "8_6", "8_7"};
  EXPECT_EQ(TutorialEvents(h), expected);
  const std::vector<std::pair<int, const char*>> writes{
      {8, "MinigameKnives"}, {9, "MainMenu"}, {10, "MainMenu"}, {11, "MinigameBattle"}};
  ASSERT_EQ(probe->writes.size(), writes.size());
  for (size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ(probe->writes[i].step, writes[i].first);
    EXPECT_EQ(probe->writes[i].onDisk, std::to_string(writes[i].first)) << "flushed with the write";
    EXPECT_EQ(probe->writes[i].scene, writes[i].second);
  }
  for (int n = 7; n <= 10; ++n) EXPECT_TRUE(log.Contains("[Tutorial] Step " + std::to_string(n) + " finished")) << n;
}

TEST(ContentTutorial, ALostRunLeavesStepSeven) {
  harness::GameHarness h;
  StoreStep(h, 7);
  ASSERT_NO_FATAL_FAILURE(BootToLeagues(h));
  StepProbe* probe = AddProbe();
  ASSERT_NO_FATAL_FAILURE(PlayKnives(h, 100000));
  ASSERT_FALSE(Minigame::MinigameSummaryPanel::Instance->won());
  h.StepSeconds(2.0);
  EXPECT_FALSE(probe->sawTutorial);
  EXPECT_FALSE(PopupManager::AnyPopupActive());
  EXPECT_TRUE(Active(At(kSummary, "ExitButton")));
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 7);
  EXPECT_EQ(EquipmentManager::GetChestAmount(kFirstWinChest), 0);
  EXPECT_TRUE(TutorialEvents(h).empty());
}

// Part III where it has nothing to teach: the home at step 10 (the battle's
// step) and the battle at step 8 (the home's). Neither scene shows a text
// or keeps a tutorial, and the step stays.
TEST(ContentTutorial, PartThreeEndsAtOnceInTheSceneThatDoesNotTeachTheStoredStep) {
  engine::LogCapture log;
  {
    harness::GameHarness h;
    StoreStep(h, 10);
    ASSERT_NO_FATAL_FAILURE(BootToLeagues(h));
    EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "the home start makes none at step 10";
    ASSERT_NO_FATAL_FAILURE(GrowUp(h));
    ASSERT_TRUE(PlayerSettings::CanShowTutorialPartIII());
    // Set-up: one made as the team selection would make it, here at home.
    engine::Instantiate(GameAssets::gameAssets().contentTutorialTemplate);
    ASSERT_NE(ContentTutorialController::Instance(), nullptr);
    h.Step();
    EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "ended at its start";
    h.Step(30);
    EXPECT_FALSE(PopupManager::AnyPopupActive());
    EXPECT_TRUE(ui::GroupsAllowInteraction(MenuController::Instance()->topMenu.get())) << "nothing was locked";
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), 10);
  }
  {
    harness::GameHarness h;
    StoreStep(h, 8);
    ASSERT_NO_FATAL_FAILURE(BootToLeagues(h));
    EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "no adult dino yet: no Part III at home";
    ASSERT_NO_FATAL_FAILURE(GrowUp(h));
    StepProbe* probe = AddProbe();
    // Set-up: the battle scene as the arcade tile loads it.
    SceneManagerHelper::LoadMinigameBattle();
    using namespace Minigame_Battle;
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameBattle") && MinigameManager::Instance(); }, 600, "battle"));
    ASSERT_TRUE(h.RunUntilReal(
        [] {
          engine::SceneObject* o = ui::FindByPath(kEntryContinue);
          auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
          return b && b->interactable;
        },
        30, "an opponent found"));
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(kEntryContinue));
    ASSERT_TRUE(h.RunUntil([] { return Active(At(kSelection, "Buttons/TabBorrow")); }, 600, "the team selection"));
    h.Step(30);
    EXPECT_TRUE(probe->sawTutorial) << "the team selection made one";
    EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "and it ended at once";
    EXPECT_FALSE(PopupManager::AnyPopupActive());
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), 8);
  }
  EXPECT_FALSE(log.ContainsSubstring("finished"));
}

// Quit with step 9 stored and the dino grown up: the next launch's home
// offers its entry popups, then resumes Part III at the battle step.
TEST(ContentTutorial, ARelaunchAtStepNineResumesWithTheBattleFromTheArcade) {
  harness::GameHarness::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / ("contenttut-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  {
    harness::GameHarness h(options);
    StoreStep(h, 9);
    ASSERT_NO_FATAL_FAILURE(BootToLeagues(h));
    EXPECT_EQ(ContentTutorialController::Instance(), nullptr) << "no adult dino yet";
    ASSERT_NO_FATAL_FAILURE(GrowUp(h));
  }
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
    ASSERT_TRUE(h.RunUntil([] { return ContentTutorialController::Instance() != nullptr; }, 120, "the tutorial"));
    ChestsBeforeTheFirstText(h);
    EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), UI::Screens::ScreenType::PLAYROOM);
    ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_5"));
    ASSERT_TRUE(h.Tap(At(kPlayroom, "ArcadeButton")));
    ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_8_6"));
    ASSERT_TRUE(h.RunUntil([] { return Lifted(kBattlePlay); }, 120, "the BATTLE play button"));
    EXPECT_EQ(TutorialEvents(h), (std::vector<std::string>{"8_5", "8_6"}));
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), 9);
  }
  std::filesystem::remove_all(options.dataDir);
}

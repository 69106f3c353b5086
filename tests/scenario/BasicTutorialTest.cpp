// The basic tutorial as a new player of variant 1 meets it: every step
// walked with a finger on what it points at, a relaunch in the middle, and a
// home that no longer starts it once the minigame panels moved the step on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "home/dino/DinoScreen.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupManager.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/TutorialChecks.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"
#include "tests/support/StoredPreference.h"
#include "tutorial/BasicTutorialController.h"

namespace {

using scenario::Active;
using scenario::At;
using scenario::Interactable;
using scenario::Lifted;

using Tutorial::BasicTutorialController;
using UI::Popups::PopupManager;

constexpr const char* kScreens = "HomeCanvas/Screens/";
constexpr const char* kBottom = "HomeCanvas/BottomMenu/";
constexpr const char* kFridge = "HomeCanvas/Screens/Kitchen/FoodDropdown/FridgeSelection/";
constexpr const char* kOrbPlay = "HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame2/Bttns_var1/PlayButton";


// What the game had on disk when the stored step changed: after the step's
// routine (routines run before LateUpdate) and before the frame's own commit,
// so only a write followed by a flush shows up here already.
struct StepWrite {
  int step;
  std::optional<std::string> onDisk;
  std::string scene;
};
class StepProbe : public engine::Component {
 public:
  std::vector<StepWrite> writes;
  int last = -1;
  void LateUpdate() override {
    const int step = PlayerSettings::MainTutorialStep();
    if (step == last) return;
    if (last >= 0)
      writes.push_back({step, testsupport::StoredPreference(storage::PreferenceStore::DatabasePath(), "main_tutorial_step"),
                        engine::Engine::Get().activeScene().name});
    last = step;
  }
};

// The basic tutorial's events in the order they were sent.
std::vector<std::string> TutorialEvents(const harness::GameHarness& h) {
  const std::string all = storage::ReadFile(h.dataDir() / "analytics.jsonl").value_or("");
  std::vector<std::string> out;
  const std::string stem = "\"tutorial_done_";
  for (size_t at = all.find(stem); at != std::string::npos; at = all.find(stem, at + 1)) {
    const size_t end = all.find('"', at + 1);
    out.push_back(all.substr(at + 1, end - at - 1));
  }
  return out;
}

void ExpectNeeds(float energy, float hunger, float hygiene, float mood) {
  DinoData* d = ActiveDino::dinoData();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->energy, energy);
  EXPECT_FLOAT_EQ(d->starvation, hunger);
  EXPECT_FLOAT_EQ(d->hygiene, hygiene);
  EXPECT_FLOAT_EQ(d->mood, mood);
}

// A player who got the basic tutorial from remote configuration: the
// variant stored before the first launch, nothing else.
void StoreVariantOne(harness::GameHarness& h) {
  h.Configure();
  storage::PreferenceStore::SetInt("main_tutorial_variant", 1);
  storage::PreferenceStore::Save();
}

void BootToTheTutorial(harness::GameHarness& h) {
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntil([] { return BasicTutorialController::Instance() != nullptr; }, 120, "the basic tutorial"));
  h.Step(2);
}

StepProbe* AddProbe() {
  engine::SceneObject* o = engine::SceneObject::Create("StepProbe");
  engine::MarkPersistent(o);
  auto* probe = o->AddComponent<StepProbe>();
  probe->last = PlayerSettings::MainTutorialStep();
  return probe;
}

// The name popup the hatching opens, confirmed with its OK button.
void ConfirmTheName(harness::GameHarness& h) {
  UI::Popups::PopupDinoNameChange* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        popup = scenario::ActivePopupAs<UI::Popups::PopupDinoNameChange>();
        return popup != nullptr;
      },
      600, "the name popup"));
  engine::SceneObject* ok = popup->bttnOk.get();
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(h.Tap(ok));
  ASSERT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "the name popup to close"));
}

// The fridge's FOOD piece of food consumable 1, dropped on the dino.
void FeedFoodOne(harness::GameHarness& h) {
  engine::SceneObject* panel = ui::FindByPath(std::string(kFridge).substr(0, std::string(kFridge).size() - 1));
  ASSERT_NE(panel, nullptr);
  auto* list = panel->GetComponent<FoodItemList>();
  ASSERT_NE(list, nullptr);
  ConsumableFoodSlot* one = nullptr;
  for (auto& s : list->consumableFoodList)
    if (s.get() && s->foodTSV && s->foodTSV->food_id == BasicTutorialController::kTutorialFoodID) one = s.get();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetAmount(), BasicTutorialController::kTutorialStock);
  // Picked up and put back on the row: nothing eaten, the step waits.
  const std::string piece = scenario::PathOf(&one->foodItem->gameObject());
  ASSERT_TRUE(h.Drag(piece, {0.0f, 30.0f}));
  h.StepSeconds(1.0);
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 2);
  ASSERT_TRUE(h.Drop(piece, At(kFridge, "FoodDropTarget")));
}

// Step 1: the dino screen with the egg, no choice of dino, no top bar; the
// egg tapped and its name confirmed.
void WalkTheDinoScreen(harness::GameHarness& h) {
  MenuController* menu = MenuController::Instance();
  EXPECT_EQ(menu->currentActiveScreenType(), UI::Screens::ScreenType::DINO);
  EXPECT_FALSE(Active(scenario::PathOf(UI::Screens::DinoScreen::Instance()->dinoListObj.get()))) << "no other dino to choose";
  EXPECT_FALSE(Active("HomeCanvas/TopMenu"));
  ASSERT_TRUE(h.Tap("HomeDinoAvatar/DinoRotation"));
  ASSERT_NO_FATAL_FAILURE(ConfirmTheName(h));
  h.Step(2);
  EXPECT_TRUE(Active("HomeCanvas/TopMenu")) << "the top bar is back once the popup closed";
}

// Step 2: the hunger button lifted, the kitchen, the fridge, food 1 eaten.
void WalkTheFeeding(harness::GameHarness& h) {
  ASSERT_TRUE(h.RunUntil([] { return Lifted("HomeCanvas/NeedBars/StarvationButton"); }, 120, "the hunger button"));
  EXPECT_EQ(GameData::equipmentData().GetConsumableFoodData(1).consumableAmount, 3);
  EXPECT_EQ(GameData::equipmentData().GetConsumableBathData(1).consumableAmount, 3);
  EXPECT_FALSE(Interactable(At(kScreens, "Kitchen/IcemachineButton"))) << "the ice machine is locked";
  ASSERT_TRUE(h.Tap(At(kBottom, "KitchenButton")));
  h.StepSeconds(0.7);
  EXPECT_FALSE(Lifted("HomeCanvas/NeedBars/StarvationButton"));
  ASSERT_TRUE(h.Tap(At(kScreens, "Kitchen/FridgeButton")));
  h.Step(2);
  EXPECT_FALSE(Active(At(kFridge, "BackButton")));
  EXPECT_FALSE(Active(At(kFridge, "ShowPricesButton")));
  EXPECT_FALSE(Interactable(At(kScreens, "Kitchen/FridgeButton"))) << "the fridge is locked";
  h.StepSeconds(1.0);
  ASSERT_NO_FATAL_FAILURE(FeedFoodOne(h));
  ASSERT_TRUE(h.RunUntil([] { return PlayerSettings::MainTutorialStep() == 3; }, 600, "the end of the feeding"));
  EXPECT_FALSE(UI::Screens::KitchenScreen::Instance()->fridgeSelectionActive());
}

}  // namespace

TEST(BasicTutorial, ANewPlayerIsLedFromTheEggToTheFirstMinigame) {
  engine::LogCapture log;
  harness::GameHarness h;
  StoreVariantOne(h);
  ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
  StepProbe* probe = AddProbe();
  MenuController* menu = MenuController::Instance();

  // Start: the home locked down, the needs and the hard balance set.
  ExpectNeeds(100, 65, 50, 0);
  EXPECT_EQ(GameData::accountData().hard, BasicTutorialController::kTutorialHard);
  EXPECT_FALSE(menu->IsSwipeEnabled());
  for (auto* b : {&menu->energyBttn, &menu->starvationBttn, &menu->hygieneBttn, &menu->moodBttn})
    EXPECT_FALSE((*b)->activeSelf());
  EXPECT_FALSE(ui::GroupsAllowInteraction(menu->topMenu.get()));

  ASSERT_NO_FATAL_FAILURE(WalkTheDinoScreen(h));
  ASSERT_NO_FATAL_FAILURE(WalkTheFeeding(h));

  // Step 3: the hygiene button, the bathroom, the toilet.
  EXPECT_FLOAT_EQ(ActiveDino::dinoData()->starvation, 100.0f);
  ASSERT_TRUE(h.RunUntil([] { return Lifted("HomeCanvas/NeedBars/HygieneButton"); }, 120, "the hygiene button"));
  EXPECT_FALSE(Interactable(At(kScreens, "Bathroom/BathButton"))) << "the bath is locked";
  ASSERT_TRUE(h.Tap(At(kBottom, "BathroomButton")));
  h.StepSeconds(0.7);
  ASSERT_TRUE(h.Tap(At(kScreens, "Bathroom/WCButton")));
  ASSERT_TRUE(h.RunUntil([] { return PlayerSettings::MainTutorialStep() == 4; }, 1200, "the end of the toilet"));

  // Step 4: the mood button, the playroom, the arcade, the ORB tile first.
  EXPECT_FLOAT_EQ(ActiveDino::dinoData()->hygiene, 100.0f);
  ASSERT_TRUE(h.RunUntil([] { return Lifted("HomeCanvas/NeedBars/MoodButton"); }, 120, "the mood button"));
  EXPECT_FALSE(Interactable(At(kScreens, "Playroom/WardrobeButton"))) << "the wardrobe is locked";
  ASSERT_TRUE(h.Tap(At(kBottom, "PlayroomButton")));
  h.StepSeconds(0.7);
  ASSERT_TRUE(h.Tap(At(kScreens, "Playroom/ArcadeButton")));
  ASSERT_TRUE(h.RunUntil([] { return Lifted(kOrbPlay); }, 120, "the ORB play button"));
  EXPECT_EQ(ui::FindByPath(kOrbPlay)->parent()->parent()->GetSiblingIndex(), 0u) << "the ORB tile comes first";
  {
    // ... and the grid shows it first: in the top row's left slot, the
    // runner's tile beside it.
    const ui::Rect orb = ui::GetRectTransform(ui::FindByPath(kOrbPlay)->parent()->parent())->screenRect();
    const ui::Rect runner =
        ui::GetRectTransform(ui::FindByPath(At(kScreens, "Playroom/ArcadePanel/MainPanel/Minigame0")))->screenRect();
    EXPECT_LT(orb.x, runner.x);
    EXPECT_FLOAT_EQ(orb.y, runner.y);
  }
  ASSERT_TRUE(h.Tap(kOrbPlay));
  ASSERT_TRUE(h.RunUntil([] { return PlayerSettings::MainTutorialStep() == 11; }, 120, "the last step"));
  h.Step();

  const std::vector<std::string> expected{"tutorial_done_1_1", "tutorial_done_1_2", "tutorial_done_2_1",
                                          "tutorial_done_2_2", "tutorial_done_2_3", "tutorial_done_3_1",
                                          "tutorial_done_3_2", "tutorial_done_4_1", "tutorial_done_4_2",
                                          "tutorial_done_4_3"};
  EXPECT_EQ(TutorialEvents(h), expected);
  ASSERT_EQ(probe->writes.size(), 4u);
  const int steps[] = {2, 3, 4, 11};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(probe->writes[i].step, steps[i]);
    EXPECT_EQ(probe->writes[i].onDisk, std::to_string(steps[i])) << "flushed with the write";
    EXPECT_EQ(probe->writes[i].scene, "MainMenu");
  }
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(log.Contains("[Tutorial] Step " + std::to_string(n) + " finished")) << n;
  ASSERT_TRUE(h.RunUntil([] { return engine::Engine::Get().activeScene().name != "MainMenu"; }, 600, "the minigame"));
}

// Quit once step 3 is stored: the next launch resumes there with Start's
// values applied again, and its first event is the toilet step's first.
TEST(BasicTutorial, ARelaunchResumesAtTheStoredStep) {
  harness::GameHarness::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / ("basictut-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  size_t before = 0;
  {
    harness::GameHarness h(options);
    StoreVariantOne(h);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    ASSERT_NO_FATAL_FAILURE(WalkTheDinoScreen(h));
    ASSERT_NO_FATAL_FAILURE(WalkTheFeeding(h));
    h.Step();
    before = TutorialEvents(h).size();
    ASSERT_EQ(before, 5u);
  }
  {
    harness::GameHarness h(options);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), 3);
    ExpectNeeds(100, 100, 50, 0);
    EXPECT_EQ(GameData::accountData().hard, BasicTutorialController::kTutorialHard);
    ASSERT_TRUE(h.RunUntil([] { return Lifted("HomeCanvas/NeedBars/HygieneButton"); }, 120, "the hygiene button"));
    ASSERT_TRUE(h.Tap(At(kBottom, "BathroomButton")));
    h.StepSeconds(0.7);
    const std::vector<std::string> events = TutorialEvents(h);
    ASSERT_GT(events.size(), before);
    EXPECT_EQ(events[before], "tutorial_done_3_1");
  }
  std::filesystem::remove_all(options.dataDir);
}

// Once a minigame run's panels stored step 5 (their own tests cover the
// write), the home starts no basic tutorial and runs its entry popups.
TEST(BasicTutorial, StepFiveLeavesTheHomeToItsEntryPopups) {
  harness::GameHarness h;
  StoreVariantOne(h);
  PlayerSettings::MainTutorialStep(5);
  PlayerSettings::Save();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
  h.Step(5);
  EXPECT_EQ(BasicTutorialController::Instance(), nullptr);
  EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 1) << "the entry popups counted this home entry";
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 5);
}

// The tutorials' shared toolkit on the real home, with a tutorial object in
// it: lifting a need button and an arcade play button above the dimmed
// screen and letting them down, waiting on a tap, the drag hint, the
// consumption check, the look-ups that find nothing, the room-object locks
// and the skip.
#include <gtest/gtest.h>

#include <string>

#include "foundation/PlayerSettings.h"
#include "foundation/UiBuild.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/popups/MessagePopups.h"
#include "home/shell/EnvironmentController.h"
#include "libs/Localization/LocalizationManager.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "home/TutorialControllers.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tutorial/ContentTutorialController.h"

namespace {

using Tutorial::ContentTutorialController;
using Tutorial::PointerHitTester;

constexpr const char* kScreens = "HomeCanvas/Screens/";
constexpr const char* kHunger = "HomeCanvas/NeedBars/StarvationButton";

// EXPECT only records the failure and the test goes on, so a missing object still comes back as
// null.
engine::SceneObject* At(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

// Needs the home to be loaded, as the look-up's result is used straight away.
ui::Canvas* HomeCanvas() { return ui::FindByPath("HomeCanvas")->GetComponent<ui::Canvas>(); }

// A lifted control has a canvas of its own that sorts at 1100, above the blend, and a
// PointerHitTester. All of it is required, so a half-done lift does not count.
bool Lifted(engine::SceneObject* o) {
  auto* canvas = o->GetComponent<ui::Canvas>();
  return canvas && canvas->overrideSorting && canvas->sortingOrder == 1100 && o->GetComponent<PointerHitTester>();
}
// Let down means both components are gone, not just switched off. An object with one of them left
// is neither lifted nor let down.
bool LetDown(engine::SceneObject* o) { return !o->GetComponent<ui::Canvas>() && !o->GetComponent<PointerHitTester>(); }

// rfind with position 0 matches only at the start of the line, so a line that merely mentions the
// tag further on is not counted. Each match adds 1.
size_t TutorialLines(const engine::LogCapture& log) {
  size_t n = 0;
  for (const std::string& line : log.Texts()) n += line.rfind("[Tutorial] ", 0) == 0;
  return n;
}

// Puts a tutorial object on the booted home, so that the tests can call its toolkit methods one by
// one without walking through a tutorial's steps.
class TutorialToolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only returns from that helper. The wrapper makes it end
    // SetUp as well, so no tutorial object is made on a home that never came up.
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    // Set-up: the tutorial object, as the home start makes it. With its
    // parts done it leads nowhere and stays, so its toolkit can be driven.
    engine::Instantiate("TutorialContent");
    h.Step(2);
    tutorial = ContentTutorialController::Instance();
    ASSERT_NE(tutorial, nullptr);
  }

  harness::GameHarness h;
  ContentTutorialController* tutorial = nullptr;
};

TEST_F(TutorialToolkit, ANeedButtonIsLiftedAboveTheBlendAndLetDownAgain) {
  ui::Image* blend = tutorial->screenBlend.get();
  ASSERT_NE(blend, nullptr);
  EXPECT_FALSE(blend->gameObject().activeSelf()) << "inactive until a step dims the screen";
  EXPECT_FALSE(blend->raycastTarget);
  EXPECT_EQ(blend->rectTransform()->anchorMin(), glm::vec2(0.0f));
  EXPECT_EQ(blend->rectTransform()->anchorMax(), glm::vec2(1.0f));
  // The object is active at once, while its alpha climbs to 0.4 within the half second below.
  tutorial->ShowScreenBlend();
  EXPECT_TRUE(blend->gameObject().activeInHierarchy());
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(blend->color.a, 0.4f);
  EXPECT_LT(blend->canvas()->effectiveSortingOrder(), 1100);

  tutorial->DisableStatBttnsClick(false);
  tutorial->DisableTopMenuClick();
  engine::SceneObject* shop = At("HomeCanvas/TopMenu/Layout0/ShopButton");
  ASSERT_NE(shop, nullptr);
  // The top menu is switched off in two stages. After the first the shop button is still on show
  // but its group refuses taps; DisableTopMenuBttns then takes it off the screen.
  EXPECT_FALSE(ui::GroupsAllowInteraction(shop));
  EXPECT_TRUE(shop->activeInHierarchy());
  tutorial->DisableTopMenuBttns();
  // The shop button the player sees is the one that goes.
  EXPECT_FALSE(shop->activeInHierarchy());
  // Unreachable gives an empty string for a control a finger can reach, so any other text means
  // the tap is blocked.
  EXPECT_NE(scenario::Unreachable("HomeCanvas/TopMenu/Layout0/ShopButton"), "");
  EXPECT_FALSE(MenuController::Instance()->adjustmentButton->activeSelf());
  tutorial->SelectStatBttn(NeedStatType::STARVATION);
  engine::SceneObject* hunger = At(kHunger);
  EXPECT_TRUE(Lifted(hunger));
  // The home canvas is an overlay for as long as a control is lifted and goes back to the camera
  // mode when it is let down; both this and the check after UnselectStatBttn are needed to see the
  // full round.
  EXPECT_EQ(HomeCanvas()->renderMode(), ui::RenderMode::ScreenSpaceOverlay);
  // Only the selected need is opened again. The energy button keeps the lock that
  // DisableStatBttnsClick put on all of them.
  EXPECT_TRUE(hunger->GetComponent<ui::CanvasGroup>()->interactable);
  EXPECT_FALSE(At("HomeCanvas/NeedBars/EnergyButton")->GetComponent<ui::CanvasGroup>()->interactable);
  h.StepSeconds(0.2);
  // The pulse goes from 1 to 1.2 in 0.4 s and back in another 0.4 s. After 0.2 s it is about
  // halfway, near 1.1; the range leaves room for frame timing.
  const float half = hunger->transform().localScale().x;
  EXPECT_GT(half, 1.05f);
  EXPECT_LT(half, 1.15f);
  h.StepSeconds(0.2);
  EXPECT_NEAR(hunger->transform().localScale().x, 1.2f, 0.02f);
  h.StepSeconds(0.4);
  EXPECT_NEAR(hunger->transform().localScale().x, 1.0f, 0.02f) << "back and forth";
  // The lifted button is reached over the dimmed screen, and the dimming
  // lets taps through: the bottom menu still leads to the room.
  EXPECT_EQ(scenario::Unreachable(kHunger), "");
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(0.5);
  EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), UI::Screens::ScreenType::BATHROOM);

  h.StepSeconds(0.1);
  tutorial->UnselectStatBttn();
  // The scale is not put back to 1, so the value at the moment of stopping is kept for comparison.
  // The 0.3 s wait is shorter than the 0.8 s cycle, so a live pulse could not have come round a
  // whole cycle to the same value.
  const float stopped = hunger->transform().localScale().x;
  h.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(hunger->transform().localScale().x, stopped) << "stopped where it stood";
  EXPECT_TRUE(LetDown(hunger));
  EXPECT_EQ(HomeCanvas()->renderMode(), ui::RenderMode::ScreenSpaceCamera);
  // Back to the locked state from before the lift, not to a usable button: DisableStatBttnsClick
  // still holds.
  EXPECT_FALSE(hunger->GetComponent<ui::CanvasGroup>()->interactable);
  EXPECT_FALSE(hunger->GetComponent<ui::CanvasGroup>()->blocksRaycasts);
  tutorial->UnselectStatBttn();  // a second time: nothing left to undo
  h.Step();
  EXPECT_TRUE(LetDown(hunger));

  tutorial->HideScreenBlend();
  // The fade out is still going at 0.3 s and over by 0.5 s. The object is switched off only at the
  // end, since an inactive blend would vanish at once.
  h.StepSeconds(0.3);
  EXPECT_TRUE(blend->gameObject().activeSelf()) << "still fading";
  h.StepSeconds(0.2);
  EXPECT_FALSE(blend->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(blend->color.a, 0.0f);
}

TEST_F(TutorialToolkit, TheOrbTilesPlayButtonIsLiftedLetDownAndStartsTheRun) {
  // The play button sits in the arcade panel, so the playroom and then the panel are opened before
  // the tutorial lifts it.
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  ASSERT_TRUE(h.Tap(std::string(kScreens) + "Playroom/ArcadeButton"));
  h.StepSeconds(0.5);
  tutorial->SelectMinigamePlayBttn(MinigameType::ORB);
  const std::string path = std::string(kScreens) + "Playroom/ArcadePanel/MainPanel/Minigame2/Bttns_var1/PlayButton";
  engine::SceneObject* play = At(path);
  // UnselectMinigamePlayBttn takes no argument, so the stored reference has to be the very button
  // found by its path: the Orb game's is on the Minigame2 tile.
  ASSERT_EQ(tutorial->_minigame_play_bttn.get(), play);
  EXPECT_TRUE(Lifted(play));
  EXPECT_EQ(HomeCanvas()->renderMode(), ui::RenderMode::ScreenSpaceOverlay);
  h.StepSeconds(0.4);
  EXPECT_NEAR(play->transform().localScale().x, 1.2f, 0.02f);

  tutorial->UnselectMinigamePlayBttn();
  EXPECT_TRUE(LetDown(play));
  EXPECT_EQ(HomeCanvas()->renderMode(), ui::RenderMode::ScreenSpaceCamera);
  // A second call with nothing lifted must leave the button as it is.
  tutorial->UnselectMinigamePlayBttn();
  EXPECT_TRUE(LetDown(play));

  // With a tutorial running the play button goes straight to the run.
  ASSERT_TRUE(h.Tap(path));
  EXPECT_TRUE(h.RunUntil([] { return engine::Engine::Get().activeScene().name == "MinigameOrb"; }, 600, "the orb"));
}

TEST_F(TutorialToolkit, AWaitEndsOnATapOnAnObjectThatHadNoButton) {
  // Fixture: a plain picture on the home's screen, no button of its own.
  engine::SceneObject* sign = ui::CreateUiObject("Sign", ui::FindByPath("HomeCanvas"));
  uibuild::Place(sign, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
  sign->AddComponent<ui::Image>();
  ASSERT_EQ(sign->GetComponent<ui::Button>(), nullptr);

  // The listener needs a button to hear from, so one is added to an object that has none.
  tutorial->AddBttnClickListener(sign);
  ASSERT_NE(sign->GetComponent<ui::Button>(), nullptr);
  // The listener goes on first and the wait starts after it. Ten frames without a tap leave the
  // wait running; one frame after the tap it has ended.
  engine::RoutineHandle wait = tutorial->StartRoutine(tutorial->WaitBttnClick());
  h.Step(10);
  EXPECT_TRUE(wait.IsRunning()) << "no time-out";
  ASSERT_TRUE(h.Tap(sign));
  h.Step();
  EXPECT_FALSE(wait.IsRunning());
  tutorial->RemoveBttnClickListener(sign);
  // The flag has to be down here for the next check to mean something: after the second tap, only
  // a listener still attached would have raised it again.
  EXPECT_FALSE(tutorial->flag_button_clicked);

  // Removed: another tap does not count.
  ASSERT_TRUE(h.Tap(sign));
  EXPECT_FALSE(tutorial->flag_button_clicked);
}

TEST_F(TutorialToolkit, TheTextPopupRoutineEndsWhenThePlayerClosesIt) {
  engine::RoutineHandle popup = tutorial->StartRoutine(tutorial->ShowTutorialPopup("tutorial_2_1"));
  // No frame has been stepped since StartRoutine, so the routine has already run up to its first
  // wait, with the popup open.
  EXPECT_TRUE(popup.IsRunning()) << "the popup opened in the same frame";
  h.StepSeconds(1.0);
  ASSERT_TRUE(popup.IsRunning()) << "no time-out";
  auto* info = scenario::ActivePopupAs<UI::Popups::PopupTutorialInfo>();
  ASSERT_NE(info, nullptr);
  // The routine is given a localisation key, and the label must show the text for that key, not
  // the key itself.
  EXPECT_EQ(info->infoLabel->text, ZNT::Localization::LocalizationManager::GetText("tutorial_2_1"));
  ASSERT_TRUE(scenario::TapToClose(h, *info));
  h.Step();
  EXPECT_FALSE(popup.IsRunning());
}

TEST_F(TutorialToolkit, ALookedUpChildThatIsMissingIsLoggedOnceAndSkipped) {
  engine::LogCapture log;
  // The null result is passed on through the add, the wait and the remove, as a step with a
  // missing control would do. All three accept it, and the add and the remove log nothing of their
  // own.
  engine::SceneObject* missing = tutorial->FindChild(MenuController::Instance()->topMenu.get(), "NoSuchButton");
  EXPECT_EQ(missing, nullptr);
  tutorial->AddBttnClickListener(missing);
  engine::RoutineHandle wait = tutorial->StartRoutine(tutorial->WaitBttnClick());
  // Checked before any frame is stepped: the routine finishes inside StartRoutine, so a tutorial
  // with a missing button is not held up.
  EXPECT_FALSE(wait.IsRunning()) << "a wait on nothing ends at once";
  tutorial->RemoveBttnClickListener(missing);
  h.Step(5);
  EXPECT_TRUE(log.ContainsSubstring("[Tutorial] no child \"NoSuchButton\" under TopMenu"));
  EXPECT_EQ(TutorialLines(log), 2u) << "the look-up and the wait each say it once";

  // A play button under a tile whose row lost it: nothing is lifted.
  engine::SceneObject* row = UI::Screens::PlayroomScreen::Instance()->arcadeMainPanel->Find("Minigame2/Bttns_var1");
  ASSERT_NE(row, nullptr);
  // Removed at once and not at the end of a frame, so that the look-up in SelectMinigamePlayBttn
  // already misses it.
  engine::DestroyImmediate(row->Find("PlayButton"));
  // Cleared so that the count below covers just this select and unselect. The one line comes from
  // the failed look-up; the unselect finds nothing lifted and stays quiet.
  log.Clear();
  tutorial->SelectMinigamePlayBttn(MinigameType::ORB);
  tutorial->UnselectMinigamePlayBttn();
  h.Step();
  EXPECT_EQ(TutorialLines(log), 1u);
  // The canvas must not be left as an overlay when there was no button to lift.
  EXPECT_EQ(HomeCanvas()->renderMode(), ui::RenderMode::ScreenSpaceCamera);
}

TEST_F(TutorialToolkit, EachUsedRoomObjectCarriesItsButtonAndALockRefusesTheTap) {
  struct Row {
    RoomSkinType slot;
    const char* button;
  };
  // Pairs each slot with the path of its button below the screens. The room object and its button
  // are separate objects, so the link between them is what gets compared.
  const Row rows[] = {{RoomSkinType::KITCHEN_FRIDGE, "Kitchen/FridgeButton"},
                      {RoomSkinType::KITCHEN_ICEMACHINE, "Kitchen/IcemachineButton"},
                      {RoomSkinType::BATHROOM_BATH, "Bathroom/BathButton"},
                      {RoomSkinType::BATHROOM_WC, "Bathroom/WCButton"},
                      {RoomSkinType::PLAYROOM_GAMEMACHINE, "Playroom/ArcadeButton"},
                      {RoomSkinType::PLAYROOM_WARDROBE, "Playroom/WardrobeButton"}};
  for (const Row& r : rows) {
    Environment::AdjustableRoomSkin* object = ContentTutorialController::RoomObject(r.slot);
    ASSERT_NE(object, nullptr) << r.button;
    ASSERT_NE(object->button.get(), nullptr) << r.button;
    EXPECT_EQ(ui::PathOf(&object->button->gameObject()), std::string(kScreens) + r.button);
  }

  // The lock is set by slot through a static call, with no need for the tutorial instance.
  ContentTutorialController::LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, true);
  const std::string fridge = std::string(kScreens) + "Kitchen/FridgeButton";
  // A finger on the locked fridge: the tap lands, nothing opens.
  h.TapAt(ui::GetRectTransform(At(fridge))->screenCenter());
  h.StepSeconds(0.5);
  engine::SceneObject* selection = At(std::string(kScreens) + "Kitchen")->Find("FoodDropdown/FridgeSelection");
  ASSERT_NE(selection, nullptr);
  EXPECT_FALSE(selection->activeSelf());
  ContentTutorialController::LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, false);
  ASSERT_TRUE(h.Tap(fridge));
  // The same half second as after the locked tap. Since the selection opens now, it stayed shut
  // before because of the lock and not because the wait was too short.
  h.StepSeconds(0.5);
  EXPECT_TRUE(selection->activeSelf());

  // The pulse scales the room object itself.
  Environment::AdjustableRoomSkin* machine = ContentTutorialController::RoomObject(RoomSkinType::KITCHEN_ICEMACHINE);
  const float before = machine->transform().localScale().x;
  tween::Tween pulse = ContentTutorialController::StartPulse(&machine->gameObject(), Tutorial::kRoomObjectPulse);
  // The top of the first swing: 1.1 after 0.4 s, a smaller pulse than the 1.2 of the lifted
  // buttons.
  h.StepSeconds(0.4);
  EXPECT_NEAR(machine->transform().localScale().x, 1.1f, 0.02f);
  // The pulse is stopped through the handle StartPulse returned, so whoever starts one has to keep
  // it.
  pulse.Kill();
  (void)before;
}

TEST_F(TutorialToolkit, TheDragHintStopsAndTurnsWhiteOnceTheDragStarts) {
  ASSERT_TRUE(h.Tap(std::string(kScreens) + "Kitchen/FridgeButton"));
  h.StepSeconds(1.0);
  auto* fridge = At(std::string(kScreens) + "Kitchen/FoodDropdown/FridgeSelection")->GetComponent<FoodItemList>();
  ASSERT_NE(fridge, nullptr);
  ConsumableFoodSlot* slot = fridge->consumableFoodList[0].get();
  // Adds one piece of the first food, so that the slot has something to drag.
  EquipmentManager::AddConsumableFood(slot->foodTSV->food_id, 1);
  ConsumableFoodItem* item = slot->foodItem.get();
  // The hint moves the item's own draggable picture, the one a real drag uses. That is why the
  // hint has to stop and undo its fading when a drag begins.
  ui::Image* copy = item->draggableItem.get();
  ASSERT_NE(copy, nullptr);

  tutorial->ShowDragHint(item);
  EXPECT_TRUE(copy->gameObject().activeSelf());
  EXPECT_EQ(copy->sprite, item->foodImage->sprite);
  EXPECT_FLOAT_EQ(copy->color.a, 0.1f);
  const float startY = copy->rectTransform()->anchoredPosition().y;
  h.StepSeconds(0.5);
  // Halfway through a one-second round: alpha has gone from 0.1 to about 0.45 and the picture has
  // risen about 75 units.
  EXPECT_NEAR(copy->color.a, 0.45f, 0.03f);
  EXPECT_NEAR(copy->rectTransform()->anchoredPosition().y - startY, 75.0f, 5.0f);
  // 1.05 s have passed in all, so the hint is 0.05 s into its second round. At the pace seen above
  // alpha is near 0.135, under the limit of 0.2; without the restart it would be far higher.
  h.StepSeconds(0.55);
  EXPECT_LT(copy->color.a, 0.2f) << "again from the start each second";

  const glm::vec2 piece = ui::GetRectTransform(&item->gameObject())->screenCenter();
  // The press gets a frame of its own before the finger moves 40 units up, so the move is seen as
  // a drag that started on the piece.
  ui::Input::PointerDown(piece);
  h.Step();
  ui::Input::PointerMove(piece + glm::vec2(0.0f, 40.0f));
  h.Step(2);
  EXPECT_EQ(ConsumableFoodItem::foodBeingDragged(), item);
  EXPECT_FALSE(tutorial->dragHintShown());
  // Full white with alpha 1: the faded value the hint left on the shared picture must not carry
  // over to the drag.
  EXPECT_EQ(copy->color, glm::vec4(1.0f));
  // Half a second is enough for a hint that was still running to change the alpha visibly.
  h.StepSeconds(0.5);
  EXPECT_EQ(copy->color, glm::vec4(1.0f)) << "nothing fades the real drag";
  ui::Input::PointerUp(piece + glm::vec2(0.0f, 40.0f));
  h.Step();
}

TEST_F(TutorialToolkit, TheConsumptionCheckWaitsOnAGainOfOneAndEndsOnOneAndAHalf) {
  // The need is chosen before the wait starts and before any amount is raised, since an event
  // reaches only the listeners it has at that moment.
  tutorial->ListenForConsumption(NeedStatType::ENERGY);
  engine::RoutineHandle wait = tutorial->StartRoutine(tutorial->WaitConsumption());
  // Set-up: the amounts the active dino reports as it gains energy.
  ActiveDino::onEnergyValueChanged.Raise(1.0f);
  // 5 is far over the limit, so only the kind of need keeps the wait going here.
  ActiveDino::onStarvationValueChanged.Raise(5.0f);
  h.Step(3);
  EXPECT_TRUE(wait.IsRunning()) << "1 is not more than 1, and hunger is not energy";
  ActiveDino::onEnergyValueChanged.Raise(1.5f);
  h.Step();
  EXPECT_FALSE(wait.IsRunning());
}

TEST_F(TutorialToolkit, TheSkipStoresTheLastStepWithoutAFlushAndReloadsTheHome) {
  // A new game's dino is an egg; the first skip hatches it, the second
  // finds it hatched.
  for (const char* what : {"an egg", "a hatched dino"}) {
    SCOPED_TRACE(what);
    // Set-up: a tutorial midway.
    PlayerSettings::MainTutorialStep(3);
    // Flushed here, so that the pending change found after the skip comes from the skip and not
    // from this set-up.
    PlayerSettings::Save();
    Dedu* active = ActiveDino::dino();
    ASSERT_NE(active, nullptr);
    // The comparison goes through std::string so that the text is compared and not the two
    // pointers.
    const bool egg = what == std::string("an egg");
    EXPECT_EQ(active->dinoAge() == DinoAge::EGG, egg);
    if (!egg) {
      // Set-up: grown past the child stage, where a hatch would put it back.
      active->data().dinoAge = DinoAge::TEEN;
      // Age and level are both moved off their early values, so a second hatch would show in
      // either one.
      active->data().level = 6;
    }
    const int level = active->data().level;
    const DinoAge age = active->dinoAge();
    // This reference turns null when the old home's controller is destroyed. Waiting for HomeUp
    // alone could end at once on the home that is about to go.
    engine::Ref<MenuController> before(MenuController::Instance());

    ContentTutorialController::Instance()->SkipTutorial();
    // No frame is stepped between the skip and the checks on the step and the dino, so they see
    // what the skip itself did, before the home is loaded again.
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), Tutorial::kMainTutorialFinishedStep);
    EXPECT_TRUE(storage::PreferenceStore::HasPendingChanges()) << "set, not flushed";
    if (egg) {
      EXPECT_NE(active->dinoAge(), DinoAge::EGG);
    } else {
      EXPECT_EQ(active->dinoAge(), age);
      EXPECT_EQ(active->data().level, level);
    }
    ASSERT_TRUE(h.RunUntil([&before] { return !before.get() && scenario::HomeUp(); }, 600,
                           "the home again"));
    h.Step(3);
    // The stored last step must hold on the new home too: no main tutorial starts again there.
    EXPECT_FALSE(Tutorial::AnyMainTutorialRunning());
    // Set-up for the next case: a tutorial object on the new home.
    engine::Instantiate("TutorialContent");
    h.Step(2);
    ASSERT_NE(ContentTutorialController::Instance(), nullptr);
  }
}

}  // namespace

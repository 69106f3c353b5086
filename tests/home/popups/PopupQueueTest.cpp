#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeScene.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/pet/PetFixture.h"

using namespace hometest;
using UI::Popups::PopupManager;

namespace {

class Popups : public pettest::PetWorld {
 protected:
  Popups() : PetWorld({.species = true, .levels = true, .needs = true, .inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    tween::InstallTweens();
    // Stored preferences outlive a test, so they are wiped before the tutorial step is written;
    // the other way round would erase that step.
    storage::PreferenceStore::DeleteAll();
    PlayerSettings::MainTutorialStep(100);  // no tutorial: the home start runs the entry popups
    // The journal is shared between tests, so it has to start empty for the exact lists compared
    // below.
    journal() = Journal{};
    home::BuildPopupManager();
    engine::SceneObject* menuObject = engine::SceneObject::Create("MainMenu");
    menuObject->AddComponent<MenuSwipeController>();
    menu = menuObject->AddComponent<MenuController>();
    home::BuildPopupController();
    // The instances are read after both builders have run; the pointers are then used by every
    // test.
    controller = MenuPopupController::Instance();
    queue = PopupManager::Instance();
    RegisterTestTemplates();
    auto& hooks = pet::Hooks();
    // Looks the controller up when called instead of capturing it, so the hook holds no pointer
    // from an earlier test.
    hooks.showChestPopups = [] { MenuPopupController::Instance()->ShowChestPopups(); };
    hooks.showDinoLevelUpPopups = [] { MenuPopupController::Instance()->ShowDinoLevelUpPopups(); };
    // Chest kinds up to 5, which the level-up stand-in grants.
    for (int id = static_cast<int>(tables->chests.size()); id <= 5; ++id) {
      // The new id equals the row's position, which relies on the existing rows being numbered
      // from 0 without gaps.
      chest_tsv c;
      c.chest_id = id;
      tables->chests.push_back(c);
    }
    // Rows were added above, so the lookup indices must be rebuilt before the inventory starts.
    tables->BuildIndices();
    StartInventory();
  }
  // The popup returned is open only if nothing was queued before it; otherwise it waits, inactive.
  TestPopup* Make(const std::string& name) { return ShowTestPopup(&controller->gameObject(), name); }
  // The cast gives null when the active popup is not a TestPopup, so tests that are unsure assert
  // on the result first.
  TestPopup* Open() { return dynamic_cast<TestPopup*>(queue->ActivePopup()); }
  ui::Image& fade() { return *controller->fade; }

  MenuController* menu = nullptr;
  MenuPopupController* controller = nullptr;
  PopupManager* queue = nullptr;
};

}  // namespace

TEST_F(Popups, OneOpenAtATimeInArrivalOrder) {
  TestPopup* a = Make("a");
  EXPECT_TRUE(queue->IsPopupActive()) << "an empty queue opens the first at once";
  EXPECT_TRUE(a->isOpen());
  TestPopup* b = Make("b");
  TestPopup* c = Make("c");
  EXPECT_FALSE(b->isOpen());
  EXPECT_FALSE(b->gameObject().activeSelf()) << "a waiting popup stays inactive";
  a->ClosePopup();
  EXPECT_TRUE(b->isOpen()) << "the next opens inside the closing call";
  EXPECT_TRUE(queue->IsPopupActive());
  b->ClosePopup();
  EXPECT_TRUE(c->isOpen());
  c->ClosePopup();
  EXPECT_FALSE(queue->IsPopupActive());
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(journal().mostOpenAtOnce, 1);
}

TEST_F(Popups, SwipeIsFrozenWhileOpenAndGivenBack) {
  // The swipe state is saved when the first popup opens and restored after the last closes. If the
  // second popup saved it again, it would record the frozen state and swiping would stay off.
  TestPopup* a = Make("a");
  Make("b");
  EXPECT_FALSE(menu->IsSwipeEnabled());
  a->ClosePopup();
  EXPECT_FALSE(menu->IsSwipeEnabled()) << "the next one froze it again";
  Open()->ClosePopup();
  EXPECT_TRUE(menu->IsSwipeEnabled()) << "the chain gives back what the first one found";

  // Swiping was already off before this popup, so closing it must not turn it on.
  menu->EnableSwipe(false);
  Make("c")->ClosePopup();
  EXPECT_FALSE(menu->IsSwipeEnabled());
}

TEST_F(Popups, ClosingAWaitingOrUnqueuedPopupLeavesTheOpenOneAlone) {
  TestPopup* a = Make("a");
  TestPopup* b = Make("b");
  b->ClosePopup();  // closed by its owner before its turn
  EXPECT_TRUE(a->isOpen());
  EXPECT_FALSE(menu->IsSwipeEnabled()) << "the waiting popup had nothing to give back";
  queue->PopupClosed(b);  // reported twice: not queued any more
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"a"})) << "the head is not opened a second time";
  a->ClosePopup();
  EXPECT_TRUE(menu->IsSwipeEnabled());
  EXPECT_FALSE(queue->IsPopupActive());
}

TEST_F(Popups, BackdropOnlyBehindPopupsThatAskForItInUnscaledTime) {
  engine::Time::SetTimeScale(0);  // the game halted: the fade must still run
  // Built by hand rather than with Make, because showFade has to be set before Show puts the popup
  // in the queue.
  auto* first = engine::Instantiate("TestPopup", &controller->gameObject())->GetComponent<TestPopup>();
  first->showFade = false;
  first->Show("no fade");
  TestPopup* second = Make("fade");
  // The waiting popup wants the backdrop, but its wish must not count before it opens.
  Step(30);
  EXPECT_FALSE(fade().gameObject().activeSelf());
  first->ClosePopup();
  EXPECT_TRUE(fade().gameObject().activeSelf());
  Step(30);  // 0.5 s
  EXPECT_FLOAT_EQ(fade().color.a, 0.4f);
  second->ClosePopup();
  // The object is switched off only after the fade out has run, so the tween needs these 30
  // frames.
  Step(30);
  EXPECT_FLOAT_EQ(fade().color.a, 0.0f);
  EXPECT_FALSE(fade().gameObject().activeSelf());
}

TEST_F(Popups, CanvasFollowsTheOpenPopupsWishes) {
  ui::Canvas& canvas = *queue->_popupCanvas;
  ui::CanvasScaler& scaler = *queue->_popupCanvasScaler;
  auto* cameraObject = engine::SceneObject::Create("UICamera");
  auto* environment = cameraObject->AddComponent<EnvironmentController>();
  environment->uiCamera = cameraObject->AddComponent<scene3d::Camera>();

  auto* camera = engine::Instantiate("TestPopup", &controller->gameObject())->GetComponent<TestPopup>();
  camera->renderMode = ui::RenderMode::ScreenSpaceCamera;
  camera->screenMatchMode = ui::ScreenMatchMode::Expand;
  camera->Show("camera");
  EXPECT_EQ(canvas.renderMode(), ui::RenderMode::ScreenSpaceCamera);
  // The render mode alone is not enough: a camera-space canvas also needs the camera that
  // EnvironmentController supplies.
  EXPECT_TRUE(canvas.worldCamera == engine::Ref<engine::Component>(environment->uiCamera));
  EXPECT_EQ(scaler.screenMatchMode(), ui::ScreenMatchMode::Expand);
  // The scene's popup canvas, which draws the popup, takes the same wishes.
  ui::Canvas& drawn = *camera->gameObject().GetComponentInParent<ui::Canvas>()->rootCanvas();
  // Two canvases are involved, the manager's own and the one the popup sits under. If they were
  // the same object, the checks on drawn would prove nothing new.
  ASSERT_NE(&drawn, &canvas);
  auto* drawnScaler = drawn.gameObject().GetComponent<ui::CanvasScaler>();
  ASSERT_NE(drawnScaler, nullptr);
  EXPECT_EQ(drawn.renderMode(), ui::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(drawnScaler->screenMatchMode(), ui::ScreenMatchMode::Expand);
  EXPECT_EQ(drawnScaler->referenceResolution(), glm::vec2(1080.0f, 1920.0f));
  ui::Screen::SetSize(540, 1200);
  // 540 / 1080 = 0.5 and 1200 / 1920 = 0.625; expand takes the smaller, so the whole reference
  // area fits.
  EXPECT_FLOAT_EQ(drawn.scaleFactor(), 0.5f) << "expand: the narrower side rules";
  ui::Screen::SetSize(1080, 1920);

  auto* world = engine::Instantiate("TestPopup", &controller->gameObject())->GetComponent<TestPopup>();
  world->renderMode = ui::RenderMode::WorldSpace;
  world->Show("world");
  // World was queued behind this popup, so its wishes are applied now. The render mode is kept,
  // but the scaler goes back to matching width and height.
  camera->ClosePopup();
  EXPECT_EQ(canvas.renderMode(), ui::RenderMode::ScreenSpaceCamera) << "world space keeps the mode before";
  EXPECT_EQ(scaler.screenMatchMode(), ui::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 0.5f);

  // Queued before world closes, so the canvas passes straight from one popup's settings to the
  // next's.
  Make("overlay");
  world->ClosePopup();
  EXPECT_EQ(canvas.renderMode(), ui::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas.sortingOrder, 1000);
  EXPECT_EQ(drawn.renderMode(), ui::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(drawn.sortingOrder, 100) << "under the ad and the connection notice";
  EXPECT_EQ(drawnScaler->screenMatchMode(), ui::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(drawnScaler->matchWidthOrHeight(), 0.5f);
}

TEST_F(Popups, ADestroyedPopupLeavesTheQueue) {
  TestPopup* a = Make("a");
  TestPopup* b = Make("b");
  TestPopup* c = Make("c");
  // The waiting popup goes first, so when the open one is destroyed the queue must have dropped b
  // and move on to c.
  engine::DestroyImmediate(&b->gameObject());  // waiting
  engine::DestroyImmediate(&a->gameObject());  // open
  EXPECT_TRUE(c->isOpen()) << "the next live popup opens";
  EXPECT_EQ(queue->_popupQueue.size(), 1u);
  // The object still exists until the frame ends, so the queue is checked after a step.
  engine::Destroy(&c->gameObject());  // deferred: gone at the end of the frame
  Step();
  EXPECT_FALSE(queue->IsPopupActive());
  EXPECT_TRUE(menu->IsSwipeEnabled()) << "what the open popup took is given back";
  Step(30);
  EXPECT_FALSE(fade().gameObject().activeSelf());
}

TEST_F(Popups, FactoryWithoutATemplateLogsOnceAndOpensNothing) {
  engine::LogCapture log;
  controller->ShowPopupSettings();
  EXPECT_EQ(log.Count("[MenuPopupController] No popup template PopupSettings: nothing is shown"), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_FALSE(queue->IsPopupActive());

  // A template without a popup of the asked kind: dropped, nothing queued.
  controller->popupSettings = "TestPopup";
  controller->ShowPopupSettings();
  EXPECT_FALSE(queue->IsPopupActive());
  // The dropped object is destroyed at the end of the frame; counting children before this step
  // could still include it.
  Step();
  EXPECT_EQ(controller->gameObject().childCount(), 1u) << "only the backdrop is left";

  // A popup whose set-up finds nothing to show removes itself unqueued.
  engine::Engine::Get().RegisterTemplate("EmptySettings", [](engine::SceneObject& root) {
    // Inherits the set-up interface, so the factory accepts it and calls Init, which destroys the
    // object without ever calling Show.
    struct Empty : TestPopup, UI::Popups::PopupSettingsSetUp {
      void Init() override { engine::Destroy(&gameObject()); }
    };
    root.AddComponent<Empty>();
  });
  controller->popupSettings = "EmptySettings";
  TestPopup* waiting = Make("open");
  controller->ShowPopupSettings();
  Step();
  EXPECT_EQ(queue->_popupQueue.size(), 1u);
  EXPECT_TRUE(waiting->isOpen());
  // The backdrop and the waiting popup; the empty one is gone.
  EXPECT_EQ(controller->gameObject().childCount(), 2u);
}

TEST_F(Popups, ChestRoutineWithoutAChestPopupEnds) {
  controller->popupOpenChest = "NoSuchTemplate";
  EquipmentManager::AddChest(1);
  controller->ShowChestPopups();  // would spin for ever if it offered the chest again at once
  EXPECT_FALSE(controller->_chestPopupsRoutine.IsRunning());
  // The chest was never shown, so it must stay in the inventory.
  EXPECT_EQ(EquipmentManager::GetChestAmount(1), 1);
}

TEST_F(Popups, RoutinesThatEndAtOnceCanStartAgain) {
  controller->ShowChestPopups();  // no chest: ends inside the call
  // An empty handle matters here: if a routine that ends inside its own start call left a handle
  // behind, the next call could take it for one still running.
  EXPECT_FALSE(controller->_chestPopupsRoutine);
  // No direct call to the controller: the grant reaches it through the showChestPopups hook set in
  // SetUp.
  EquipmentManager::AddChestWithPopup(1, 1);
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"chest 1 x1"}));
  Open()->ClosePopup();
  // Gives the chest routine frames to notice the closed popup and finish.
  Step(2);

  NewGameDinos();
  StartDinos();
  controller->ShowDinoLevelUpPopups();  // no pending level: ends inside the call
  EXPECT_FALSE(controller->_levelupPopupsRoutine);
  GameData::dinoData()[2].levelUpsToShow = {4};
  controller->ShowDinoLevelUpPopups();
  EXPECT_EQ(journal().opened.back(), "level 4");
}

TEST_F(Popups, LevelUpsWaitForTheBathAndTwoChestGrantsShareOneRoutine) {
  NewGameDinos();
  GameData::dinoData()[1].levelUpsToShow = {2};
  StartDinos();
  // The bath shows while its camera's object is active.
  auto* environment = engine::SceneObject::Create("Environment")->AddComponent<EnvironmentController>();
  auto* bathCamera = engine::SceneObject::Create("EnviroBathCamera")->AddComponent<scene3d::Camera>();
  environment->enviroBathCamera = bathCamera;
  ASSERT_TRUE(EnvironmentController::BathShown());
  controller->ShowDinoLevelUpPopups();
  EXPECT_FALSE(queue->IsPopupActive()) << "no level-up while the bath is up";
  // The routine does not wait for the bath; it is not left running, so someone has to call again
  // once the bath has closed.
  EXPECT_FALSE(controller->_levelupPopupsRoutine);
  bathCamera->gameObject().SetActive(false);
  controller->ShowDinoLevelUpPopups();  // the bath closed
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"level 2"}));
  EXPECT_TRUE(controller->_levelupPopupsRoutine.IsRunning());

  // The level-up for level 2 brings a chest 5 of its own, so two grants are now pending. Both must
  // be shown by one routine, one after the other, not by two that compete.
  EquipmentManager::AddChestWithPopup(3, 1);  // a second grant while the first waits
  Open()->ClosePopup();
  EXPECT_EQ(journal().opened.back(), "chest 5 x1");
  ASSERT_TRUE(Open());
  Open()->ClosePopup();
  // The next chest is offered by the routine on a later frame, not inside the closing call.
  Step(2);
  ASSERT_TRUE(Open());
  EXPECT_EQ(journal().opened.back(), "chest 3 x1");
  Open()->ClosePopup();
  Step(3);
  EXPECT_FALSE(queue->IsPopupActive());
  EXPECT_FALSE(controller->_chestPopupsRoutine);
  EXPECT_FALSE(controller->_levelupPopupsRoutine);
  EXPECT_TRUE(GameData::dinoData()[1].levelUpsToShow.empty());
  EXPECT_FALSE(EquipmentManager::HasChest());
}

TEST_F(Popups, LevelUpRoutineOutsideTheHomeShowsNothing) {
  NewGameDinos();
  GameData::dinoData()[0].levelUpsToShow = {2};
  StartDinos();
  // Without the menu object there is no home screen, and the routine must end without using up the
  // pending level.
  engine::DestroyImmediate(&menu->gameObject());
  controller->ShowDinoLevelUpPopups();
  EXPECT_FALSE(queue->IsPopupActive());
  EXPECT_FALSE(controller->_levelupPopupsRoutine);
  EXPECT_EQ(GameData::dinoData()[0].levelUpsToShow, std::vector<int>{2}) << "still pending";
}

TEST_F(Popups, HomeEntryCounter) {
  struct Entry {
    int before, after;
  };
  // Without these frames, that sequence could still be running and change the counter or the
  // result of the first entry.
  Step(2);  // the home start's own entry sequence
  // No special offer is active: the counter counts up to 5 and stays there.
  for (Entry e : {Entry{0, 1}, Entry{4, 5}, Entry{5, 5}, Entry{9, 9}}) {
    // The value is written before each entry: 4 becomes 5, 5 stays, and 9 is left at 9 rather than
    // pulled down to 5.
    PlayerSettings::SpTrigger_Show(e.before);
    controller->ShowMenuEntryPopups();
    Step(2);
    EXPECT_EQ(PlayerSettings::SpTrigger_Show(), e.after) << e.before;
  }
}

TEST_F(Popups, SeasonEndOpensFirstAtHomeEntry) {
  engine::Engine::Get().RegisterTemplate("PopupDazerediEnd", [](engine::SceneObject& root) {
    struct SeasonEnd : TestPopup, UI::Popups::PopupDazerediEndSetUp {
      void Init() override { Show("season end"); }
    };
    root.AddComponent<SeasonEnd>();
  });
  // A static callback that outlives the controller, so it is cleared below before later tests can
  // see it.
  MenuPopupController::hasSeasonPassEnded = [] { return true; };
  EquipmentManager::AddChest(2);
  controller->ShowMenuEntryPopups();
  Step(2);
  MenuPopupController::hasSeasonPassEnded = nullptr;
  // The chest is already owned, but it waits: the season popup alone has opened until it is
  // closed.
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"season end"}));
  Open()->ClosePopup();
  Step(2);
  EXPECT_EQ(journal().opened.back(), "chest 2 x1");
}

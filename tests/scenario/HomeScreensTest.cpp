// The home as a player meets it: the first launch lands in the kitchen, the
// six screens switch by buttons and swipes, sub-panels lock the home, a
// minigame's return opens the arcade, the interface keeps moving while the
// game is halted, and a credit counts the top bar up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/RoomScreens.h"
#include "home/shell/TopMenuController.h"
#include "home/TutorialControllers.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"

using engine::Engine;
using UI::Screens::ScreenType;

namespace {

constexpr const char* kBottom = "HomeCanvas/BottomMenu/";
constexpr const char* kScreens = "HomeCanvas/Screens/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
ScreenType Current() { return MenuController::Instance()->currentActiveScreenType(); }
std::string Path(const char* root, const std::string& rest) { return std::string(root) + rest; }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// A quick horizontal swipe across the middle of the screen.
void Swipe(harness::GameHarness& h, float dx) {
  const glm::vec2 from{540.0f, 1000.0f};
  ui::Input::PointerDown(from);
  h.Step();
  ui::Input::PointerMove(from + glm::vec2(dx * 0.5f, 0.0f));
  h.Step();
  ui::Input::PointerUp(from + glm::vec2(dx, 0.0f));
  h.Step();
}

class HomeScreens : public ::testing::Test {
 protected:
  void BootToHome(bool skipTutorial = true) {
    if (skipTutorial) h.PutTutorialsBehind();
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
    h.Step(3);
  }
  harness::GameHarness h;
};

}  // namespace

// (A first launch goes on to the content tutorial, whose own tests walk it.)
TEST_F(HomeScreens, ALaunchPastTheTutorialsLandsInTheKitchen) {
  BootToHome();
  EXPECT_EQ(Current(), ScreenType::KITCHEN);
  EXPECT_TRUE(Shows(Path(kScreens, "Kitchen")));
  for (const char* other : {"Bathroom", "Playroom", "Dino", "Equipment", "Shop"})
    EXPECT_FALSE(Shows(Path(kScreens, other))) << other;
  EXPECT_FALSE(Tutorial::AnyMainTutorialRunning());
  EnvironmentController* environment = EnvironmentController::Instance();
  ASSERT_NE(environment, nullptr);
  EXPECT_TRUE(environment->kitchenEnviro->activeSelf());
  EXPECT_FALSE(environment->bathroomEnviro->activeSelf());
  EXPECT_EQ(environment->_aspectConfig.aspectRatio, "16x9") << "1080 x 1920";
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(environment->enviroCamera->orthographicSize, environment->_aspectConfig.zoom.x);
  // No tutorial: the back key asks before quitting, swiping works.
  ASSERT_TRUE(TopMenuController::Instance());
  EXPECT_TRUE(MenuController::Instance()->IsSwipeEnabled());
}

TEST_F(HomeScreens, SixScreensByButtons) {
  BootToHome();
  // An egg keeps the player on the dino screen until it opens: open it first.
  for (Dedu* d : DinoManager::Instance()->dinoList())
    if (d->IsHatched()) d->CompleteHatch();
  DinoManager::Instance()->ChangeActiveHero(ActiveDino::ID());
  ASSERT_TRUE(h.Tap(Path(kBottom, "BathroomButton")));
  EXPECT_EQ(Current(), ScreenType::BATHROOM);
  EXPECT_TRUE(EnvironmentController::Instance()->bathroomEnviro->activeSelf());
  ASSERT_TRUE(h.Tap(Path(kBottom, "PlayroomButton")));
  EXPECT_EQ(Current(), ScreenType::PLAYROOM);
  ASSERT_TRUE(h.Tap(Path(kBottom, "DinoButton")));
  EXPECT_EQ(Current(), ScreenType::DINO);
  EXPECT_TRUE(EnvironmentController::Instance()->selectionEnviro->activeSelf());
  EXPECT_FALSE(EnvironmentController::Instance()->playroomEnviro->activeSelf());
  ASSERT_TRUE(h.Tap(Path(kBottom, "KitchenButton")));
  EXPECT_EQ(Current(), ScreenType::KITCHEN);

  // The wardrobe from the playroom, the shop from the wardrobe and back.
  ASSERT_TRUE(h.Tap(Path(kBottom, "PlayroomButton")));
  ASSERT_TRUE(h.Tap(Path(kScreens, "Playroom/WardrobeButton")));
  EXPECT_TRUE(Shows(Path(kScreens, "Equipment")));
  EXPECT_FALSE(Shows(Path(kScreens, "Playroom")));
  ASSERT_TRUE(h.Tap(Path(kScreens, "Equipment/ShopButton")));
  EXPECT_TRUE(MenuController::Instance()->IsShopOpened());
  EXPECT_FALSE(Shows(Path(kBottom, "KitchenButton"))) << "the shop hides the bottom menu";
  ASSERT_TRUE(h.Tap("HomeCanvas/TopMenu/Layout0/CloseShopButton"));
  EXPECT_FALSE(MenuController::Instance()->IsShopOpened());
  EXPECT_TRUE(Shows(Path(kScreens, "Equipment"))) << "back to where the shop was opened from";
  EXPECT_EQ(Current(), ScreenType::PLAYROOM) << "the room below the wardrobe";
  h.StepSeconds(0.6);  // the close button has slid in again
  ASSERT_TRUE(h.Tap(Path(kScreens, "Equipment/Bttns/CloseButton")));
  EXPECT_TRUE(Shows(Path(kScreens, "Playroom")));

  // The shop button of the top bar opens and closes the shop over the room;
  // the back key closes it too.
  ASSERT_TRUE(h.Tap("HomeCanvas/TopMenu/Layout0/ShopButton"));
  EXPECT_TRUE(Shows(Path(kScreens, "Shop")));
  ui::Input::BackKey();
  h.Step();
  EXPECT_FALSE(MenuController::Instance()->IsShopOpened());
  EXPECT_TRUE(Shows(Path(kScreens, "Playroom")));
}

TEST_F(HomeScreens, SwipesWalkTheRoomsAndSubPanelsLockThem) {
  BootToHome();
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::BATHROOM);
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::PLAYROOM);
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::PLAYROOM) << "the order does not wrap";
  Swipe(h, 200.0f);
  Swipe(h, 200.0f);
  EXPECT_EQ(Current(), ScreenType::KITCHEN);
  Swipe(h, 50.0f);
  EXPECT_EQ(Current(), ScreenType::KITCHEN) << "exactly the swipe distance switches nothing";

  // A slow swipe switches nothing; the next quick one does.
  ui::Input::PointerDown({540.0f, 1000.0f});
  h.StepSeconds(0.6);
  ui::Input::PointerUp({340.0f, 1000.0f});
  h.Step();
  EXPECT_EQ(Current(), ScreenType::KITCHEN);
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::BATHROOM);
  Swipe(h, 200.0f);

  // The fridge selection locks the home until it closes.
  ASSERT_TRUE(h.Tap(Path(kScreens, "Kitchen/FridgeButton")));
  ASSERT_TRUE(UI::Screens::KitchenScreen::Instance()->fridgeSelectionActive());
  EXPECT_FALSE(MenuController::Instance()->IsSwipeEnabled());
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::KITCHEN);
  ui::Input::BackKey();
  h.Step();
  EXPECT_TRUE(UI::Screens::KitchenScreen::Instance()->fridgeSelectionActive()) << "the back key does nothing here";
  ASSERT_TRUE(h.Tap(Path(kScreens, "Kitchen/FoodDropdown/FridgeSelection/BackButton")));
  EXPECT_TRUE(MenuController::Instance()->IsSwipeEnabled());
  Swipe(h, -200.0f);
  EXPECT_EQ(Current(), ScreenType::BATHROOM);

  // The arcade locks it too, and hides the bottom menu; leaving by button unlocks.
  Swipe(h, -200.0f);
  ASSERT_TRUE(h.Tap(Path(kScreens, "Playroom/ArcadeButton")));
  EXPECT_FALSE(Shows(Path(kBottom, "KitchenButton")));
  Swipe(h, 200.0f);
  EXPECT_EQ(Current(), ScreenType::PLAYROOM);
  ASSERT_TRUE(h.Tap(Path(kScreens, "Playroom/ArcadePanel/MainPanel/BackButton")));
  EXPECT_TRUE(MenuController::Instance()->IsSwipeEnabled());
  ASSERT_TRUE(h.Tap(Path(kBottom, "KitchenButton")));
  EXPECT_EQ(Current(), ScreenType::KITCHEN);
}

TEST_F(HomeScreens, ReturnFromAMinigameOpensTheArcadeAndSavesOnceThreeSecondsLater) {
  BootToHome();
  ASSERT_TRUE(h.Tap(Path(kBottom, "PlayroomButton")));
  ASSERT_TRUE(h.Tap(Path(kScreens, "Playroom/ArcadeButton")));
  ASSERT_TRUE(h.Tap(Path(kScreens, "Playroom/ArcadePanel/MainPanel/Minigame1")));
  EXPECT_TRUE(PlayerSettings::ReturnFromMinigame);
  EXPECT_EQ(PlayerSettings::RecentlyPlayedMinigame, MinigameType::MATCH);
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch"); }, 600, "the minigame scene"));
  h.Step(10);

  std::error_code ec;
  std::filesystem::remove(h.dataDir() / "game_data.pso", ec);
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  h.Step();  // the home has started
  EXPECT_FALSE(PlayerSettings::ReturnFromMinigame) << "the flag is cleared";
  EXPECT_EQ(Current(), ScreenType::PLAYROOM);
  EXPECT_TRUE(UI::Screens::PlayroomScreen::Instance()->arcadeActive());
  EXPECT_FALSE(Shows(Path(kScreens, "Playroom/ArcadePanel/LeaguePanel"))) << "flow_menu_league 1";
  EXPECT_FALSE(MenuController::Instance()->IsSwipeEnabled());

  h.StepSeconds(2.8);
  EXPECT_FALSE(h.ReadSaveFile()) << "not before 3 s";
  ASSERT_TRUE(h.RunUntilReal([&] { return h.ReadSaveFile().has_value(); }, 10, "the early save"));
  const auto written = std::filesystem::last_write_time(h.dataDir() / "game_data.pso");
  h.StepSeconds(5);
  EXPECT_EQ(std::filesystem::last_write_time(h.dataDir() / "game_data.pso"), written) << "one save only";
}

// The ticker that proves scaled time stands still.
class ScaledProbe : public engine::Component {
 public:
  bool fired = false;
  void Start() override {
    Invoke("Fire", 0.1f, [this] { fired = true; });
  }
};

TEST_F(HomeScreens, WhileTheGameIsHaltedTheSnapAndFadesMoveButScaledTimeStands) {
  BootToHome();
  ASSERT_TRUE(h.Tap(Path(kScreens, "Kitchen/FridgeButton")));
  h.StepSeconds(1.0);
  ItemView* list =
      ui::FindByPath(Path(kScreens, "Kitchen/FoodDropdown/FridgeSelection/FoodItemList"))->GetComponent<ItemView>();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->_pages, 5);

  net::Connectivity::SetOnline(false);
  ASSERT_TRUE(h.RunUntil([] { return engine::Time::timeScale() == 0.0f; }, 120, "the offline notice"));

  auto* probeObject = engine::SceneObject::Create("Probe");
  auto* probe = probeObject->AddComponent<ScaledProbe>();
  tween::Tween scaled = tween::Scale(probeObject->transform(), 3.0f, 0.2f);
  MenuPopupController::Instance()->DoShowFade();
  ui::Image* fade = MenuPopupController::Instance()->fade.get();

  // A drag that ends between pages: the carousel snaps to the nearest one.
  const float anchor = list->_pageAnchorPositions[2].x;
  list->_content->SetAnchoredPositionX(anchor - 100.0f);
  ui::PointerEventData drag;
  list->OnBeginDrag(drag);
  list->OnEndDrag(drag);
  h.StepSeconds(1.0);
  EXPECT_NEAR(list->_content->anchoredPosition().x, anchor, 0.5f) << "the snap runs in unscaled time";
  EXPECT_GT(fade->color.a, 0.3f) << "the backdrop fades in unscaled time";
  EXPECT_FALSE(probe->fired) << "scaled invocations wait";
  EXPECT_FLOAT_EQ(probeObject->transform().localScale().x, 1.0f) << "scaled tweens wait";
  EXPECT_TRUE(scaled.IsActive());

  net::Connectivity::SetOnline(true);
  ASSERT_TRUE(h.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 120, "back online"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(probe->fired);
}

TEST_F(HomeScreens, CarouselAnnouncesEachPageChangeOnceAndKeepsOffTheFillers) {
  BootToHome();
  ASSERT_TRUE(h.Tap(Path(kScreens, "Kitchen/FridgeButton")));
  h.StepSeconds(1.0);  // the first snap has settled
  ItemView* list =
      ui::FindByPath(Path(kScreens, "Kitchen/FoodDropdown/FridgeSelection/FoodItemList"))->GetComponent<ItemView>();
  ASSERT_NE(list, nullptr);
  const int pages = list->_pages;
  ASSERT_GE(pages, 6);
  EXPECT_EQ(list->currentPage(), 2) << "the first entry after two fillers";
  int changes = 0;
  list->onPageChange.Add([&] { ++changes; });

  // Onto the next page: one announcement, however many frames it takes.
  list->_content->SetAnchoredPositionX(list->_pageAnchorPositions[3].x);
  h.Step(5);
  EXPECT_EQ(list->currentPage(), 3);
  EXPECT_EQ(changes, 1);

  // Onto a filler and released: back to the last entry.
  ui::PointerEventData drag;
  list->OnBeginDrag(drag);
  for (int page = 4; page < pages; ++page) {  // the drag passes every page on its way
    list->_content->SetAnchoredPositionX(list->_pageAnchorPositions[static_cast<size_t>(page)].x);
    h.Step();
  }
  EXPECT_EQ(changes, 1 + (pages - 3) - 3) << "one announcement per entry page passed, none for the fillers";
  list->OnEndDrag(drag);
  h.StepSeconds(1.0);
  EXPECT_EQ(list->currentPage(), pages - 3);
  EXPECT_NEAR(list->_content->anchoredPosition().x, list->_pageAnchorPositions[static_cast<size_t>(pages - 3)].x, 0.5f);
  EXPECT_EQ(list->CurrentPageObject()->name(), "Page" + std::to_string(pages - 5));

  list->SetPage(pages + 2);
  EXPECT_EQ(list->currentPage(), pages - 3) << "out of range: nothing";
  const int before = changes;
  list->SetPage(0);
  EXPECT_EQ(list->currentPage(), 0) << "SetPage does not apply the margins";
  EXPECT_EQ(changes, before + 1);
}

TEST_F(HomeScreens, ACreditCountsTheTopBarUpToTheNewBalance) {
  BootToHome();
  ShopManager* shop = ShopManager::Instance();
  ui::Text* soft = TopMenuController::Instance()->softLabel.get();
  ASSERT_NE(soft, nullptr);
  h.Step();
  EXPECT_EQ(soft->text, Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::SOFT)));

  shop->CreditBalance(2500, CurrencyType::SOFT);
  const int balance = shop->GetBalance(CurrencyType::SOFT);
  EXPECT_EQ(soft->text, Helper::SpaceFormatInt(balance - 1500)) << "a step of 1000 first";
  int frames = 1;
  while (soft->text != Helper::SpaceFormatInt(balance) && frames < 100) {
    h.Step();
    ++frames;
  }
  // The step follows the distance left: 1000 once, then 100 down to 100
  // left (14), 10 down to 10 left (9), 1 to the end (10): one a frame.
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(soft->text, Helper::SpaceFormatInt(balance));

  shop->DebitBalance(15, CurrencyType::HARD);
  ui::Text* hard = TopMenuController::Instance()->hardLabel.get();
  EXPECT_EQ(hard->text, Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::HARD) + 14));
  h.Step(20);
  EXPECT_EQ(hard->text, Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::HARD)));
}

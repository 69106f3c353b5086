// The home's panels as a finger meets them, in the portrait window at both
// sizes: close buttons clear of the top bar, filters and tabs resting on
// screen beside the need bars, the kitchen's other selection within reach,
// the ladder and the season list clipped to their views, one back key per
// screen, and the experience fly-in leaving from the dino.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/DazeRediManager.h"
#include "economy/DazerediShopPanel.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/popups/LeagueRankMedal.h"
#include "home/shell/MenuController.h"
#include "home/decoration/RoomAdjustment.h"
#include "home/shell/RoomScreens.h"
#include "minigames/framework/ArcadeLeaguePanel.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRect.h"
#include "tests/scenario/HomeBoot.h"
#include "platform/ui/EventSystem.h"
#include "tests/scenario/Reach.h"

namespace {

using scenario::Unreachable;
using scenario::WhollyOnScreen;
using UI::Screens::ScreenType;

// Ends in a slash, so At("Kitchen/FridgeButton") gives "HomeCanvas/Screens/Kitchen/FridgeButton".
// Paths of the top bar, the bottom menu and the need bars lie outside it and are written out in
// full.
constexpr const char* kScreens = "HomeCanvas/Screens/";
std::string At(const std::string& rest) { return kScreens + rest; }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// The window in pixels, the parameter of each test here.
struct Size {
  int w, h;
};

// Each test gets its own harness and a freshly booted home in the kitchen, so no test relies on
// what another one opened.
class HomeReach : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    // The size is set before the boot, so the home starts up in the window under test. The harness
    // member already exists at this point.
    ui::Screen::SetSize(GetParam().w, GetParam().h);
    // Long enough for the settings button's and the need bars' entrances.
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h, 1.0));
  }
  // The screen size is global and would outlast the test, so the default portrait size is put back
  // for whatever runs next in the same process.
  void TearDown() override { ui::Screen::SetSize(1080, 1920); }

  // A player's tap, on something the test first sees within reach.
  void TapReached(const std::string& path) {
    // Unreachable() answers with an empty string when a finger gets through, and with text
    // otherwise, which the failure then prints. This is an EXPECT, so the tap is still made after
    // a failure and the later checks show what came of it.
    EXPECT_EQ(Unreachable(path), "") << path;
    h.Tap(path);
    h.Step();
  }
  // Canvas units to screen pixels at this size.
  float Scale() const { return static_cast<float>(GetParam().w) / 1080.0f; }

  harness::GameHarness h;
};

// Names each instance by its window, such as "540x960". The test framework allows only letters,
// digits and underscores here, hence the plain "x" between the numbers.
std::string Name(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

}  // namespace

// Both windows have the same 9:16 shape, so a distance in canvas units holds at both, while in
// pixels the smaller one has half of it.
INSTANTIATE_TEST_SUITE_P(Sizes, HomeReach, ::testing::Values(Size{540, 960}, Size{1080, 1920}), Name);

// Walks neighbouring need bars in pairs: EnergyButton against HygieneButton first,
// StarvationButton against MoodButton last. The last bar has no next one, so it serves only as the
// lower neighbour.
TEST_P(HomeReach, TheChromeRestsOnScreenWithEachNeedBandClearOfTheNextBar) {
  EXPECT_TRUE(WhollyOnScreen("HomeCanvas/SettingsButton"));
  EXPECT_EQ(Unreachable("HomeCanvas/SettingsButton"), "");
  const char* bars[] = {"EnergyButton", "HygieneButton", "StarvationButton", "MoodButton"};
  for (int i = 0; i + 1 < 4; ++i) {
    const std::string bar = std::string("HomeCanvas/NeedBars/") + bars[i];
    EXPECT_EQ(Unreachable(bar), "") << bar;
    const ui::Rect next =
        ui::GetRectTransform(ui::FindByPath(std::string("HomeCanvas/NeedBars/") + bars[i + 1]))->screenRect();
    for (const char* band : {"Bar2", "Green", "Orange", "Red", "Bar"}) {
      const ui::Rect r = ui::GetRectTransform(ui::FindByPath(bar + "/" + band))->screenRect();
      // Screen y grows upwards: y is a rectangle's lower edge and yMax() its upper one. The
      // comparison is strict, so a band that merely touches the next bar fails as well.
      EXPECT_GT(r.y, next.yMax()) << bar << "/" << band << " lies under " << bars[i + 1];
    }
  }
}

// The shop is checked at the end because its button sits in the top bar: a close button lying
// under that bar would hand the tap to the shop and open it.
TEST_P(HomeReach, TheBathSelectionClosesByItsCloseButtonAndTheShopStaysShut) {
  TapReached("HomeCanvas/BottomMenu/BathroomButton");
  TapReached(At("Bathroom/BathButton"));
  h.StepSeconds(0.5);
  ASSERT_TRUE(Shows(At("Bathroom/BathSelection")));
  TapReached(At("Bathroom/BathSelection/BackButton"));
  h.Step(2);
  EXPECT_FALSE(Shows(At("Bathroom/BathSelection")));
  EXPECT_FALSE(MenuController::Instance()->IsShopOpened());
  EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), ScreenType::BATHROOM);
}

// Goes through the three rooms in one boot, starting in the kitchen. Each pass closes its panel
// again, so the next one begins with no panel open.
TEST_P(HomeReach, EachDecorationPanelsFiltersRestOnScreenAndItsCloseLeavesTheShopShut) {
  // The button is a name under the bottom menu, the panel a path under the screens; each gets its
  // prefix in the loop.
  struct Room {
    const char* button;
    const char* panel;
  };
  for (const Room& room : {Room{"KitchenButton", "Kitchen/KitchenAdjustmentPanel"},
                           Room{"BathroomButton", "Bathroom/BathroomAdjustmentPanel"},
                           Room{"PlayroomButton", "Playroom/PlayroomAdjustmentPanel"}}) {
    SCOPED_TRACE(room.panel);
    h.Tap(std::string("HomeCanvas/BottomMenu/") + room.button);
    h.StepSeconds(0.5);
    TapReached("HomeCanvas/AdjustmentButton");
    h.StepSeconds(1.0);  // the filters' entrance is over
    const std::string panel = At(room.panel);
    ASSERT_TRUE(Shows(panel));
    auto* controller = ui::FindByPath(panel)->GetComponent<RoomAdjustmentController>();
    std::vector<std::string> filters;
    // The filters are read from the panel itself, so their names need no list here. The paths
    // built from them assume that filterList is the object called "Filters" in the panel.
    for (engine::SceneObject* f : controller->filterList->children())
      filters.push_back(panel + "/Filters/" + f->name());
    ASSERT_EQ(filters.size(), 7u);
    for (const std::string& f : filters) {
      // An exact comparison: a filter still sliding in, or stopped short of its place, fails. That
      // is why the wait above has to outlast the entrance.
      EXPECT_EQ(ui::GetRectTransform(ui::FindByPath(f))->anchoredPosition().x, 100.0f) << f;
      EXPECT_TRUE(WhollyOnScreen(f)) << f;
      EXPECT_EQ(Unreachable(f), "") << f;
    }
    // With a slot chosen the skin list shows; every filter stays clear of it.
    TapReached(filters.back());
    h.StepSeconds(0.5);
    ASSERT_TRUE(Shows(panel + "/SkinSelection/SkinList"));
    for (const std::string& f : filters) EXPECT_EQ(Unreachable(f), "") << f;
    TapReached(panel + "/CloseButton");
    h.Step(2);
    EXPECT_FALSE(Shows(panel));
    EXPECT_FALSE(MenuController::Instance()->IsShopOpened());
  }
}

// The chosen tab rests further out than the other, at -80 against -30. Normal is chosen on entry;
// tapping Emote must swap the two positions and bring up the other filter column.
TEST_P(HomeReach, TheWardrobesTabsAndFiltersRestOnScreenInEachMode) {
  TapReached("HomeCanvas/BottomMenu/PlayroomButton");
  h.StepSeconds(0.5);
  TapReached(At("Playroom/WardrobeButton"));
  h.StepSeconds(1.5);  // the tabs' and filters' entrances are over
  const std::string w = At("Equipment/");
  // Checks the resting place exactly, then that the tab is wholly on screen and that nothing
  // covers it. A tab can pass one of these and fail another, so all three are needed.
  auto tabRestsAt = [&](const char* tab, float x) {
    const std::string path = w + "Bttns/" + tab;
    EXPECT_EQ(ui::GetRectTransform(ui::FindByPath(path))->anchoredPosition().x, x) << path;
    EXPECT_TRUE(WhollyOnScreen(path)) << path;
    EXPECT_EQ(Unreachable(path), "") << path;
  };
  tabRestsAt("Normal", -80.0f);
  tabRestsAt("Emote", -30.0f);
  EXPECT_FALSE(Shows(w + "Bttns/Battle"));
  // The column is the name of the filters' parent, since each mode has its own. Filters rest at 0
  // in their column here, unlike the 100 of the decoration panels.
  auto filtersRest = [&](const char* column, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const std::string path = w + column + "/" + name;
      EXPECT_EQ(ui::GetRectTransform(ui::FindByPath(path))->anchoredPosition().x, 0.0f) << path;
      EXPECT_TRUE(WhollyOnScreen(path)) << path;
      EXPECT_EQ(Unreachable(path), "") << path;
    }
  };
  filtersRest("ItemFilters", {"None", "Head", "Torso", "Legs", "Feet"});
  EXPECT_EQ(Unreachable(w + "Bttns/CloseButton"), "");
  // A filter chosen shows the carousel; the column stays clear of it.
  TapReached(w + "ItemFilters/Feet");
  h.StepSeconds(1.0);
  filtersRest("ItemFilters", {"None", "Head", "Torso", "Legs", "Feet"});

  TapReached(w + "Bttns/Emote");
  h.StepSeconds(1.5);
  tabRestsAt("Normal", -30.0f);
  tabRestsAt("Emote", -80.0f);
  filtersRest("EmoteFilters", {"None", "Welcome", "Win", "Lose"});
}

// Goes from the fridge to the ice machine and back without closing either by hand, so each opener
// is tapped while the other selection is open.
TEST_P(HomeReach, WithOneKitchenSelectionOpenTheOthersOpenerIsWithinReach) {
  auto* kitchen = UI::Screens::KitchenScreen::Instance();
  ASSERT_NE(kitchen, nullptr);
  TapReached(At("Kitchen/FridgeButton"));
  h.StepSeconds(0.5);
  ASSERT_TRUE(kitchen->fridgeSelectionActive());
  TapReached(At("Kitchen/IcemachineButton"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(kitchen->icemachineSelectionActive());
  EXPECT_FALSE(kitchen->fridgeSelectionActive()) << "opening the ice machine closes the fridge";
  TapReached(At("Kitchen/FridgeButton"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(kitchen->fridgeSelectionActive());
  EXPECT_FALSE(kitchen->icemachineSelectionActive());
  // The pieces and the drop target stay where a finger reaches them.
  EXPECT_EQ(Unreachable(At("Kitchen/FoodDropdown/FridgeSelection/FoodItemList/Content/Page0/Piece")), "");
  EXPECT_EQ(Unreachable(At("Kitchen/FoodDropdown/FridgeSelection/FoodDropTarget")), "");
  EXPECT_EQ(Unreachable(At("Kitchen/FoodDropdown/FridgeSelection/BackButton")), "");
}

// Two screens lie on top of each other here, and each back key may close only the upper one: first
// the shop, then the wardrobe.
TEST_P(HomeReach, BackFromTheShopOpenedInTheWardrobeLandsInTheWardrobe) {
  TapReached("HomeCanvas/BottomMenu/PlayroomButton");
  h.StepSeconds(0.5);
  TapReached(At("Playroom/WardrobeButton"));
  h.StepSeconds(1.0);
  TapReached(At("Equipment/ShopButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(MenuController::Instance()->IsShopOpened());
  ui::Input::BackKey();
  // A few frames rather than one, so a second screen that answered the same key a little later
  // would still be caught by the checks below.
  h.Step(3);
  EXPECT_FALSE(MenuController::Instance()->IsShopOpened());
  EXPECT_TRUE(Shows(At("Equipment"))) << "one back key leaves the shop, not the wardrobe too";
  // The next back key leaves the wardrobe for the room below it.
  h.StepSeconds(1.0);
  ui::Input::BackKey();
  h.Step(3);
  EXPECT_FALSE(Shows(At("Equipment")));
  EXPECT_TRUE(Shows(At("Playroom")));
}

TEST_P(HomeReach, TheArcadesBackAndTheLadderStandClearOfTheTopBarAndTheLadderScrollsFromItsCentre) {
  // Listens from before the arcade opens; a message logged while the league panel is being set up
  // would otherwise be missed by the check further down.
  engine::LogCapture log;
  TapReached("HomeCanvas/BottomMenu/PlayroomButton");
  h.StepSeconds(0.5);
  TapReached(At("Playroom/ArcadeButton"));
  h.StepSeconds(1.0);
  const std::string arcade = At("Playroom/ArcadePanel/");
  for (int i = 0; i < 6; ++i) {
    // The battle tile is locked while no dino is adult: its lock takes the tap.
    if (i == static_cast<int>(MinigameType::BATTLE)) continue;
    const std::string league = arcade + "MainPanel/Minigame" + std::to_string(i) + "/Bttns_var1/LeagueButton";
    EXPECT_EQ(Unreachable(league), "") << league;
  }
  EXPECT_EQ(Unreachable(arcade + "MainPanel/BackButton"), "");
  TapReached(arcade + "MainPanel/Minigame1/Bttns_var1/LeagueButton");
  h.StepSeconds(1.0);
  ASSERT_TRUE(Shows(arcade + "LeaguePanel"));
  EXPECT_EQ(Unreachable(arcade + "LeaguePanel/BackButton"), "");

  // At the start the player stands below every medal rank: no medal, and
  // nothing to log about it.
  UI::Arcade::ArcadeLeaguePanel* panel = UI::Arcade::ArcadeLeaguePanel::Instance();
  ASSERT_NE(panel, nullptr);
  ui::Image* medal = panel->leagueRankMedal->rankMedalIcon.get();
  // With no rank to show, the image is switched off and also holds no sprite, so no medal is left
  // over behind the disabled image.
  EXPECT_FALSE(medal->enabled());
  EXPECT_TRUE(medal->sprite.empty());
  EXPECT_FALSE(log.ContainsSubstring("rankMedalSpriteList"));

  // A drag from the view's centre scrolls the ladder.
  const std::string view = arcade + "LeaguePanel/LadderView";
  ui::ScrollRect* scroll = ui::FindByPath(view)->GetComponent<ui::ScrollRect>();
  ASSERT_NE(ui::FindByPath(view)->GetComponent<ui::RectMask2D>(), nullptr);
  const glm::vec2 centre = ui::GetRectTransform(ui::FindByPath(view))->screenCenter();
  const float before = scroll->content->anchoredPosition().y;
  // The drag is 300 canvas units upwards: 150 pixels in the 540 wide window and 300 in the 1080
  // wide one.
  const float dy = 300.0f * Scale();
  ui::Input::PointerDown(centre);
  h.Step();
  // The finger moves in four equal parts with a frame after each, at 75, 150, 225 and 300 canvas
  // units from the centre, so the view sees a drag and not a single jump.
  for (int i = 1; i <= 4; ++i) {
    ui::Input::PointerMove(centre + glm::vec2(0.0f, dy * static_cast<float>(i) / 4.0f));
    h.Step();
  }
  ui::Input::PointerUp(centre + glm::vec2(0.0f, dy));
  h.Step();
  // Any movement will do. How far the ladder goes depends on its content and its limits, which
  // this test does not fix.
  EXPECT_NE(scroll->content->anchoredPosition().y, before) << "the drag reached the ladder";
  // Rows pushed out of the view are clipped: over the top bar the shop
  // button is what a finger meets.
  h.StepSeconds(0.2);
  EXPECT_EQ(Unreachable("HomeCanvas/TopMenu/Layout0/ShopButton"), "");

  TapReached(arcade + "LeaguePanel/BackButton");
  h.StepSeconds(1.0);
  EXPECT_TRUE(Shows(arcade + "MainPanel")) << "one back tap leaves the league face only";

  // The power-up face likewise: its back button and every row's buttons.
  TapReached(arcade + "MainPanel/Minigame1/Bttns_var1/PowerupButton");
  h.StepSeconds(1.0);
  ASSERT_TRUE(Shows(arcade + "PowerupShopPanel"));
  EXPECT_EQ(Unreachable(arcade + "PowerupShopPanel/BackButton"), "");
  for (int i = 0; i < 4; ++i)
    for (const char* button : {"InfoButton", "BuyButton", "BuyADButton"}) {
      const std::string path = arcade + "PowerupShopPanel/PowerupsList/Powerup" + std::to_string(i) + "/" + button;
      // A button that is not showing in its row is passed over; only those on display have to be
      // within reach.
      if (Shows(path)) {
        EXPECT_EQ(Unreachable(path), "") << path;
      }
    }
  TapReached(arcade + "PowerupShopPanel/BackButton");
  h.StepSeconds(1.0);
  TapReached(arcade + "MainPanel/BackButton");
  h.Step(2);
  EXPECT_FALSE(Shows(At("Playroom/ArcadePanel")));
}

// Needs a season running and a player without points, so both are asserted before the shop is
// opened. With points the list might rightly start at a later tier.
TEST_P(HomeReach, TheSeasonListIsClippedToItsViewAndShowsTierOneAtNoPoints) {
  ASSERT_TRUE(h.RunUntilReal([] { return DazeRediManager::Instance() && DazeRediManager::Instance()->IsInitialized; },
                             30, "the season pass"));
  ASSERT_TRUE(DazeRediManager::Instance()->IsDazeRediActive()) << "the shipped file holds a season for today";
  ASSERT_EQ(DazeRediManager::Instance()->GetPoints(), 0);
  TapReached("HomeCanvas/TopMenu/Layout0/ShopButton");
  h.StepSeconds(1.0);
  const std::string shop = At("Shop/ShopController/");
  TapReached(shop + "Tabs/DazerediTab");
  h.StepSeconds(1.0);
  DazerediShopPanel* tab = DazerediShopPanel::Instance();
  ASSERT_NE(tab, nullptr);
  // Works on the first box and expects at least one more behind it, so the list is more than a
  // single row.
  ASSERT_GE(tab->dazerediBoxes.size(), 2u);
  const ui::RectTransform* list = ui::GetRectTransform(&tab->dazerediBoxList->gameObject());
  ASSERT_NE(list->gameObject().GetComponent<ui::RectMask2D>(), nullptr);
  const ui::Rect view = list->screenRect();
  const ui::Rect first = ui::GetRectTransform(&tab->dazerediBoxes.front()->gameObject())->screenRect();
  // Half a pixel of slack on both edges, for rounding in the layout.
  EXPECT_GE(first.y, view.y - 0.5f);
  EXPECT_LE(first.yMax(), view.yMax() + 0.5f) << "tier 1 is in view";
  // Nothing of the list reaches over the premium button, the tabs or the top bar.
  if (tab->bttnBuyPremium->gameObject().activeInHierarchy()) {
    EXPECT_EQ(Unreachable(shop + "DazerediPanel/BttnBuyPremium"), "");
  }
  EXPECT_EQ(Unreachable(shop + "Tabs/ShopTab"), "");
  EXPECT_EQ(Unreachable("HomeCanvas/TopMenu/Layout0/CloseShopButton"), "");
  // A row below the view is clipped for taps too.
  const glm::vec2 below{view.center().x, view.y - 10.0f * Scale()};
  auto hits = ui::EventSystem::RaycastAll(below);
  // The raycast returns everything under the point, not just the topmost object, so a row hidden
  // behind something else would be found too. The name in the message is read only on failure, and
  // a failure needs a hit with an object.
  for (const auto& hit : hits)
    EXPECT_FALSE(hit.gameObject && (hit.gameObject.get() == &list->gameObject() ||
                                    hit.gameObject->IsChildOf(&list->gameObject())))
        << hit.gameObject->name();
}

// Feeds the dino by a real drag from the fridge, then looks at the icons straight after the drop.
// Waiting longer before measuring would let them fly away from their start.
TEST_P(HomeReach, TheExperienceFlyInLeavesFromTheDino) {
  Dedu* dino = scenario::HatchedActiveDino(h);
  ASSERT_NE(dino, nullptr);
  TapReached(At("Kitchen/FridgeButton"));
  h.StepSeconds(1.0);
  auto* fridge = ui::FindByPath(At("Kitchen/FoodDropdown/FridgeSelection"))->GetComponent<FoodItemList>();
  ConsumableFoodSlot* slot = nullptr;
  for (auto& s : fridge->consumableFoodList)
    if (s && s->foodTSV->experience_add > 0) {
      // The first slot whose food gives experience is taken, as any other food would give no
      // fly-in to look at. The list keeps owning the slot.
      slot = s.get();
      break;
    }
  ASSERT_NE(slot, nullptr) << "a food that gives experience";
  // Set-up: a stock to use, and room for it in the dino's fullness.
  EquipmentManager::AddConsumableFood(slot->foodTSV->food_id, 1);
  dino->data().starvation = 10;
  // The stock was added behind the slot's back, so the slot is refreshed before its piece is
  // picked up.
  slot->Refresh();
  h.Step();
  const glm::vec2 piece = ui::GetRectTransform(&slot->foodItem->gameObject())->screenCenter();
  if (Unreachable(At("Kitchen/FoodDropdown/FridgeSelection/FoodItemList/Content/Page0/Piece")) != "")
    GTEST_SKIP() << "the piece is not the centred one";
  const glm::vec2 target =
      ui::GetRectTransform(ui::FindByPath(At("Kitchen/FoodDropdown/FridgeSelection/FoodDropTarget")))->screenCenter();
  ui::Input::PointerDown(piece);
  h.Step();
  // A short first move straight up, across the carousel's sideways scrolling: 20 pixels in the
  // small window, 40 in the large one. Each stage of the drag gets its own frame.
  ui::Input::PointerMove(piece + glm::vec2(0.0f, 40.0f * Scale()));
  h.Step();
  ui::Input::PointerMove(target);
  h.Step();
  ui::Input::PointerUp(target);
  h.Step();

  EnvironmentController* environment = EnvironmentController::Instance();
  const glm::vec3 model = HomeDinoAvatarController::Instance()->currentDinoBody->transform().position();
  const glm::vec3 onScreen = environment->avatarCamera->WorldToScreenPoint(model);
  // The dino's world position is projected through the avatar camera to pixels and its depth
  // dropped. The expected start lies 200 canvas units above that point, which is 100 pixels in the
  // small window.
  const glm::vec2 start = glm::vec2(onScreen) + glm::vec2(0.0f, 200.0f * Scale());
  int flying = 0;
  for (engine::SceneObject* icon : ui::FindByPath("HomeCanvas/CoinsAnimation")->children()) {
    // Icons that are not in flight stay among the children as inactive objects and must not be
    // measured.
    if (!icon->activeSelf()) continue;
    ++flying;
    const glm::vec2 at = ui::GetRectTransform(icon)->screenCenter();
    // The icons spread up to 100 canvas units from the start before flying.
    EXPECT_LT(glm::length(at - start), 150.0f * Scale()) << "from the dino, not the corner";
  }
  // The count also guards the loop above, which would pass without a single check if no icon were
  // flying.
  EXPECT_EQ(flying, 3);
}

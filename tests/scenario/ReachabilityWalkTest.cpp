// Walks the screens as a player reaches them (by taps) and checks, on each,
// that every active, interactable selectable of the top layer (and every
// scroll view, for a drag) can be reached by a finger, at both portrait sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/save/GameData.h"
#include "foundation/RemoteConfig.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Reach.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/FactoryPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/Walk.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using walk::CheckLayer;
using walk::Exempt;
using walk::totals;
using walk::Totals;

// The whole walk's count at each size (by width), printed once at the end.
std::map<int, Totals>& walked() {
  static std::map<int, Totals> w;
  return w;
}
void AddToWalked(int width) {
  walked()[width].screens += totals().screens;
  walked()[width].checked += totals().checked;
}
class WalkSummary : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const auto& [width, t] : walked())
      std::printf("[walk] in all at width %d: %d screens, %d selectables and scroll views checked\n", width,
                  t.screens, t.checked);
  }
};
const auto* const kWalkSummary = ::testing::AddGlobalTestEnvironment(new WalkSummary);

constexpr const char* kChrome[] = {"HomeCanvas/TopMenu", "HomeCanvas/BottomMenu", "HomeCanvas/NeedBars"};

std::vector<std::string> WithChrome(std::vector<std::string> roots) {
  for (const char* c : kChrome) roots.emplace_back(c);
  return roots;
}

struct Size {
  int width, height;
};

class ReachabilityWalk : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    totals() = {};
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h, 2.0));
    ui::Screen::SetSize(GetParam().width, GetParam().height);
    h.StepSeconds(1.0);
  }
  void TearDown() override {
    AddToWalked(GetParam().width);
    ui::Screen::SetSize(1080, 1920);  // the next test in this process starts at the default size
    std::printf("[walk] %dx%d: %d screens, %d selectables and scroll views checked\n", GetParam().width,
                GetParam().height, totals().screens, totals().checked);
  }
  // Expects the layer clean; `known` names a fault another change mends, so
  // its screen is reported but does not fail the walk.
  void Expect(const std::string& screen, const std::vector<std::string>& roots, const std::vector<Exempt>& exempt = {},
              const char* known = nullptr) {
    auto faults = CheckLayer(screen, roots, exempt);
    if (known) {
      if (!faults.empty()) std::printf("[walk] known fault, skipped: %s: %s\n", screen.c_str(), known);
      return;
    }
    EXPECT_TRUE(faults.empty()) << screen << " has unreachable objects (listed above)";
  }
  harness::GameHarness h;
};

// The three rooms with the chrome over them, each reached by the bottom menu.
TEST_P(ReachabilityWalk, RoomsAndTheirChrome) {
  Expect("age gate passed: kitchen", WithChrome({"HomeCanvas/Screens/Kitchen", "HomeCanvas/SettingsButton",
                                                  "HomeCanvas/AdjustmentButton"}));
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(1.0);
  Expect("bathroom", WithChrome({"HomeCanvas/Screens/Bathroom"}));
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  h.StepSeconds(1.0);
  Expect("playroom", WithChrome({"HomeCanvas/Screens/Playroom"}));
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
  h.StepSeconds(1.0);
  Expect("arcade", {"HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel", "HomeCanvas/TopMenu"},
         {{"/Minigame4", "the locked tile's lock: the battle waits for an adult dino, the lock takes the tap"}});
}

// The kitchen's fridge selection: its list rows in view, the buttons below.
TEST_P(ReachabilityWalk, KitchenFridgeSelection) {
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Kitchen/FridgeButton"));
  h.StepSeconds(1.0);
  Expect("fridge selection", WithChrome({"HomeCanvas/Screens/Kitchen"}));
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Kitchen/IcemachineButton"));
  h.StepSeconds(1.0);
  Expect("ice-machine selection", WithChrome({"HomeCanvas/Screens/Kitchen"}));
}

// The dino screen reached from the bottom menu.
TEST_P(ReachabilityWalk, DinoScreen) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/DinoButton"));
  h.StepSeconds(1.0);
  Expect("dino screen (egg)", {"HomeCanvas/Screens/Dino", "HomeCanvas/TopMenu"});
}

// The settings popup, opened by its button, with its language list open.
TEST_P(ReachabilityWalk, SettingsPopupAndItsLanguageList) {
  ASSERT_TRUE(h.Tap("HomeCanvas/SettingsButton"));
  h.StepSeconds(1.5);
  // Each switch is a slider worked through its knob, which takes the tap and
  // flips it: the knob is checked, the slider under it is not.
  std::vector<Exempt> sliders;
  for (const char* s : {"Music", "Sound", "Vibration"})
    sliders.push_back({std::string("MainPanel/") + s, "the switch's slider is tapped through its knob", false});
  Expect("settings popup", {"PopupsCanvas"}, sliders);
  ASSERT_TRUE(h.Tap("Language"));
  h.Step(2);
  Expect("settings popup, language list", {"PopupsCanvas"}, sliders);
}

// The credits open from their button, which shows only when the remote
// configuration turns the credits on.
TEST_P(ReachabilityWalk, SettingsCredits) {
  // Set-up: the remote values a fetch would bring, in force for this session.
  auto fake = std::make_unique<services::FakeRemoteConfig>();
  services::FakeRemoteConfig* remote = fake.get();
  services::RemoteConfigClient::Set(std::move(fake));
  remote->SetDefaults(RemoteConfig::DefaultValues());
  remote->SetRemote("credits_enabled", true);
  remote->Fetch([](bool) {});
  h.Step(2);
  remote->Activate();
  RemoteConfig::ResetSession();
  ASSERT_TRUE(h.Tap("HomeCanvas/SettingsButton"));
  h.StepSeconds(1.5);
  ASSERT_TRUE(h.Tap("CreditsButton"));
  h.StepSeconds(1.0);
  // The credits lie over the settings, which wait under them until the
  // credits close: the credits are the top layer.
  Expect("settings credits", {"PopupsCanvas/MenuPopupController/PopupSettings/CreditsPanel"});

}

// The wardrobe, from the playroom.
TEST_P(ReachabilityWalk, Wardrobe) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/WardrobeButton"));
  h.StepSeconds(1.5);
  const std::vector<std::string> wardrobe = {"HomeCanvas/Screens/Equipment", "HomeCanvas/TopMenu"};
  // Outside battle mode the gearscore panel waits past the right edge, to
  // slide in with that mode, which the wardrobe opened from the playroom
  // does not offer.
  const std::vector<Exempt> gearscore = {
      {"Equipment/GearscorePanel", "the gearscore panel slides in only in battle mode, which a player cannot open here"}};
  Expect("wardrobe", wardrobe, gearscore);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Equipment/ItemFilters/Head"));
  h.StepSeconds(1.0);
  Expect("wardrobe, a filter chosen", wardrobe, gearscore);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Equipment/Bttns/Emote"));
  h.StepSeconds(1.0);
  Expect("wardrobe, emotes", wardrobe, gearscore);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Equipment/EmoteFilters/Win"));
  h.StepSeconds(1.0);
  Expect("wardrobe, emotes, a filter chosen", wardrobe, gearscore);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Equipment/ShopButton"));
  h.StepSeconds(1.5);
  Expect("shop from the wardrobe", {"HomeCanvas/Screens/Shop", "HomeCanvas/TopMenu"});
}

// The shop, from a room by the top bar.
TEST_P(ReachabilityWalk, ShopFromARoom) {
  ASSERT_TRUE(h.Tap("HomeCanvas/TopMenu/Layout0/ShopButton"));
  h.StepSeconds(1.5);
  Expect("shop", {"HomeCanvas/Screens/Shop", "HomeCanvas/TopMenu"});
  for (const char* tab : {"DazerediTab", "DailytasksTab", "ShopTab"}) {
    ASSERT_TRUE(h.Tap(tab));
    h.StepSeconds(1.5);
    Expect(std::string("shop, ") + tab, {"HomeCanvas/Screens/Shop", "HomeCanvas/TopMenu"});
  }
}

// The bathroom's bath selection, and the toilet.
TEST_P(ReachabilityWalk, BathroomBathSelectionAndToilet) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Bathroom/BathButton"));
  h.StepSeconds(1.0);
  // The open selection holds taps off the room under it.
  Expect("bath selection", WithChrome({"HomeCanvas/Screens/Bathroom/BathSelection"}));
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Bathroom/BathSelection/BackButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Bathroom/WCButton"));
  h.StepSeconds(0.5);
  Expect("toilet in use", WithChrome({"HomeCanvas/Screens/Bathroom"}));
}

// Each room's decoration panel, opened by the decoration button, and a filter.
TEST_P(ReachabilityWalk, DecorationPanels) {
  struct Room {
    const char* button;
    const char* screen;
    const char* panel;
  };
  for (const Room& r : {Room{"KitchenButton", "Kitchen", "KitchenAdjustmentPanel"},
                        Room{"BathroomButton", "Bathroom", "BathroomAdjustmentPanel"},
                        Room{"PlayroomButton", "Playroom", "PlayroomAdjustmentPanel"}}) {
    const std::string screen = std::string("HomeCanvas/Screens/") + r.screen;
    const std::string panel = screen + "/" + r.panel;
    ASSERT_TRUE(h.Tap(std::string("HomeCanvas/BottomMenu/") + r.button));
    h.StepSeconds(1.0);
    ASSERT_TRUE(h.Tap("HomeCanvas/AdjustmentButton"));
    h.StepSeconds(1.5);
    // The panel hides the bottom menu while it is open.
    const std::vector<std::string> layer = {panel, "HomeCanvas/TopMenu", "HomeCanvas/NeedBars"};
    Expect(std::string("decoration, ") + r.screen, layer);
    engine::SceneObject* filters = ui::FindByPath(panel + "/Filters");
    ASSERT_NE(filters, nullptr);
    engine::SceneObject* last = nullptr;
    for (engine::SceneObject* c : filters->children())
      if (c->activeSelf()) last = c;
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(h.Tap(last));
    h.StepSeconds(1.0);
    Expect(std::string("decoration, ") + r.screen + ", a filter chosen", layer);
    ASSERT_TRUE(h.Tap(panel + "/CloseButton"));
    h.StepSeconds(1.0);
  }
}

// The dino screen with a hatched dino, on each tab.
TEST_P(ReachabilityWalk, DinoScreenHatched) {
  scenario::HatchedActiveDino(h);  // set-up: the hatch itself is walked with the egg
  scenario::SeePopupsThrough(h);
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/DinoButton"));
  h.StepSeconds(1.0);
  Expect("dino screen (hatched)", {"HomeCanvas/Screens/Dino", "HomeCanvas/TopMenu"});
  for (const char* tab : {"ProgressTab", "SelectionTab"}) {
    ASSERT_TRUE(h.Tap(tab));
    h.StepSeconds(1.0);
    Expect(std::string("dino screen, ") + tab, {"HomeCanvas/Screens/Dino", "HomeCanvas/TopMenu"});
  }
}

// The arcade's league face and power-up shop of a run game.
TEST_P(ReachabilityWalk, ArcadeLeagueAndPowerUpShop) {
  const std::string arcade = "HomeCanvas/Screens/Playroom/ArcadePanel/";
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
  h.StepSeconds(1.0);
  // A tile shows one of its two button groups.
  auto tileButton = [&](const char* name) {
    for (const char* group : {"Bttns_var1", "Bttns_var2"})
      if (engine::SceneObject* o = ui::FindByPath(arcade + "MainPanel/Minigame1/" + group + "/" + name)) return o;
    return static_cast<engine::SceneObject*>(nullptr);
  };
  ASSERT_TRUE(h.Tap(tileButton("LeagueButton")));
  h.StepSeconds(1.5);
  Expect("league face", {arcade + "LeaguePanel", "HomeCanvas/TopMenu"});
  ASSERT_TRUE(h.Tap(arcade + "LeaguePanel/BackButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap(tileButton("PowerupButton")));
  h.StepSeconds(1.5);
  Expect("power-up shop", {arcade + "PowerupShopPanel", "HomeCanvas/TopMenu"});
}

// The chest popup through the queue, in each phase, played by taps.
TEST_P(ReachabilityWalk, ChestPopupInEachPhase) {
  using UI::Popups::PopupManager;
  using UI::Popups::PopupOpenChest;
  GameData::equipmentData().chestList = {1};  // set-up: a chest owned, as a level-up leaves it
  MenuPopupController::Instance()->ShowChestPopups();
  ASSERT_TRUE(h.RunUntil(
      [] {
        auto* c = scenario::ActivePopupAs<PopupOpenChest>();
        return c && c->isOpen();
      },
      600, "chest popup open"));
  PopupOpenChest* popup = scenario::ActivePopupAs<PopupOpenChest>();
  const std::string root = ui::PathOf(&popup->gameObject());
  h.StepSeconds(0.6);
  Expect("chest popup, to open", {"PopupsCanvas"});
  for (int tap = 0; tap < 20 && !popup->opened(); ++tap) {
    ASSERT_TRUE(h.Tap(root + "/TapToOpenPanel/ChestTap"));
    h.Step(5);
  }
  ASSERT_TRUE(popup->opened());
  h.StepSeconds(0.6);
  Expect("chest popup, a reward shown", {"PopupsCanvas"});
  for (int tap = 0; tap < 20 && !popup->inSummary(); ++tap) {
    ASSERT_TRUE(h.Tap(root + "/RewardsPanel/RewardTap"));
    h.StepSeconds(0.6);
  }
  ASSERT_TRUE(popup->inSummary());
  h.StepSeconds(1.5);
  Expect("chest popup, summary", {"PopupsCanvas"});
  ASSERT_TRUE(h.Tap(root + "/SummaryPanel/Close"));
  EXPECT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "popup gone"));
}

// Every other popup the factory makes, each shown through the queue.
TEST_P(ReachabilityWalk, FactoryPopups) {
  using UI::Popups::PopupManager;
  scenario::HatchedActiveDino(h);
  scenario::SeePopupsThrough(h);
  for (const scenario::PopupCase& c : scenario::FactoryPopups()) {
    // The chest and settings popups have walks of their own, phase by phase.
    if (std::string(c.name) == "chest" || std::string(c.name) == "settings") continue;
    ASSERT_FALSE(PopupManager::AnyPopupActive()) << c.name;
    c.show(*MenuPopupController::Instance());
    ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->ActivePopup() != nullptr; }, 120, c.name));
    h.StepSeconds(1.0);  // the entrance is over
    Expect(std::string("popup: ") + c.name, {"PopupsCanvas"});
    // Set-up for the next case, not play: each popup's own closing is driven
    // by its own scenario.
    GameData::equipmentData().chestList.clear();
    for (int round = 0; round < 10 && PopupManager::AnyPopupActive(); ++round) {
      while (UI::Popups::Popup* open = PopupManager::Instance()->ActivePopup())
        engine::DestroyImmediate(&open->gameObject());
      h.Step(2);
    }
  }
}

// The first launch's age gate, before the home.
class ReachabilityWalkAtBoot : public ::testing::TestWithParam<Size> {};

TEST_P(ReachabilityWalkAtBoot, AgeGate) {
  totals() = {};
  harness::GameHarness::Options options;
  options.playerAge = 0;  // the gate stays up for the walk
  harness::GameHarness h(options);
  h.Configure();
  ui::Screen::SetSize(GetParam().width, GetParam().height);
  h.Boot();
  auto gate = [] {
    for (auto* v : engine::FindObjectsOfType<ZNT::Privacy::AgeVerificationView>())
      if (v->gameObject().activeInHierarchy()) return v;
    return static_cast<ZNT::Privacy::AgeVerificationView*>(nullptr);
  };
  ASSERT_TRUE(h.RunUntilReal([&] { return gate() != nullptr; }, 30, "the age gate"));
  h.StepSeconds(1.0);
  auto faults = CheckLayer("age gate", {"PopupAgeGate"});
  EXPECT_TRUE(faults.empty()) << "the age gate has unreachable objects (listed above)";
  AddToWalked(GetParam().width);
  ui::Screen::SetSize(1080, 1920);
  std::printf("[walk] %dx%d: %d screens, %d selectables and scroll views checked\n", GetParam().width,
              GetParam().height, totals().screens, totals().checked);
}

INSTANTIATE_TEST_SUITE_P(Portrait, ReachabilityWalkAtBoot, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Portrait, ReachabilityWalk, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace

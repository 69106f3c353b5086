// Eggs as a player meets them: the first start's egg is ready at once and
// opens into a child; a fresh egg is started, finished for hard currency (or
// refused with too little), or shortened by a rewarded ad through the mock
// ad client.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "libs/Ads/MockAdView.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/EggAvatar.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/PetClock.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/Reach.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using UI::Screens::ScreenType;

namespace {

constexpr const char* kDino = "HomeCanvas/Screens/Dino/";
constexpr const char* kModel = "HomeDinoAvatar/DinoRotation";  // the home model's tap collider
constexpr const char* kHatch = "HomeCanvas/Screens/Dino/SelectionPanel/HatchInfo/";

bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// The warning popup as the factory would make it; it only notes what it was
// asked to show.
struct Asked {
  int amount = -1;
  int currency = -1;
  int times = 0;
};
Asked& asked() {
  static Asked a;
  return a;
}
class NotEnoughPopup : public UI::Popups::Popup, public UI::Popups::PopupTextWarnSetUp {
 public:
  void InitQuit() override {}
  void InitCurrency(int amount, int currency) override {
    asked() = {amount, currency, asked().times + 1};
    engine::Destroy(&gameObject());
  }
  void InitInfo(const std::string&) override {}
};

class Hatching : public ::testing::Test {
 protected:
  void SetUp() override {
    asked() = {};
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    Engine::Get().RegisterTemplate("PopupTextWarn",
                                   [](engine::SceneObject& root) { root.AddComponent<NotEnoughPopup>(); });
  }

  Dedu* ReadyEgg() const {
    for (Dedu* d : DinoManager::Instance()->dinoList())
      if (d->CanHatch()) return d;
    return nullptr;
  }

  // The ready egg taken back to "not started", active, with the dino screen open.
  Dedu* FreshEggOnTheDinoScreen() {
    Dedu* egg = ReadyEgg();
    if (!egg) return nullptr;
    egg->data().hatchTimer.Clear();
    DinoManager::Instance()->ChangeActiveHero(egg->ID());
    if (!h.Tap("HomeCanvas/BottomMenu/DinoButton")) return nullptr;
    h.Step(2);
    return egg;
  }

  // Opens the ready egg by tapping the model (its collider, as the avatar
  // camera shows it), as a player does.
  void TapTheEgg() {
    ASSERT_TRUE(h.Tap(kModel));
    h.Step();
  }

  int Hard() const { return ShopManager::Instance()->GetBalance(CurrencyType::HARD); }
  static int HatchHours() { return TSV::Data().constants.egg_hatch_time; }

  harness::GameHarness h;
};

}  // namespace

TEST_F(Hatching, FirstStartToTheFirstChild) {
  engine::LogCapture log;
  // A new game: three eggs, one of them chosen, stored and ready at once.
  std::vector<Dedu*> dinos = DinoManager::Instance()->dinoList();
  ASSERT_EQ(dinos.size(), 3u);
  int ready = 0;
  for (Dedu* d : dinos) {
    EXPECT_EQ(d->dinoAge(), DinoAge::EGG);
    if (d->CanHatch()) ++ready;
  }
  ASSERT_EQ(ready, 1);
  Dedu* egg = ReadyEgg();
  EXPECT_TRUE(egg->IsHatched()) << "its timer has run out already";
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), egg->ID());
  EXPECT_EQ(ActiveDino::ID(), egg->ID());
  HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance();
  ASSERT_NE(avatar, nullptr);
  ASSERT_TRUE(avatar->currentDinoBody);
  EXPECT_NE(avatar->currentDinoBody->GetComponent<EggAvatar>(), nullptr) << "the home shows the egg model";

  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/DinoButton"));
  h.Step(2);
  ASSERT_EQ(MenuController::Instance()->currentActiveScreenType(), ScreenType::DINO);
  DinoSelectionPanel* panel = DinoSelectionPanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->dinoList.size(), 3u);
  ASSERT_NE(panel->CentredEntry(), nullptr);
  EXPECT_EQ(panel->CentredEntry()->dinoID, egg->ID()) << "the carousel stands on the active dino";
  EXPECT_FALSE(Shows(std::string(kHatch))) << "a ready egg shows no hatch button";
  EXPECT_FALSE(Shows("HomeCanvas/BottomMenu")) << "an egg keeps the player on the dino screen";

  TapTheEgg();
  EXPECT_EQ(egg->dinoAge(), DinoAge::CHILD) << "the tap opened the egg";
  ASSERT_TRUE(h.RunUntil([&] { return avatar->currentAvatar.get() != nullptr; }, 120, "the child's model"));
  h.StepSeconds(0.5);

  // The active dino is now a child at level 1; the name popup was asked for
  // in hatch mode (its factory logs until it exists) and the default stays.
  EXPECT_EQ(ActiveDino::ID(), egg->ID());
  EXPECT_EQ(ActiveDino::dino_age(), DinoAge::CHILD);
  EXPECT_EQ(egg->level(), 1);
  EXPECT_FALSE(egg->dinoName().empty());
  EXPECT_TRUE(log.ContainsSubstring("PopupDinoNameChange") || Shows("PopupDinoNameChange"));
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), egg->ID());
  EXPECT_TRUE(Shows("HomeCanvas/BottomMenu")) << "a hatched dino frees the menu";
  EXPECT_TRUE(Shows(std::string(kDino) + "DinoName"));
  EXPECT_EQ(panel->dinoNameText->text, egg->dinoName());
  const auto& mm = TSV::Data().min_max_values;
  EXPECT_LE(egg->energy(), mm.energy_max[0]);
  EXPECT_LE(egg->starvation(), mm.starvation_max[0]);
  EXPECT_LE(egg->hygiene(), mm.hygiene_max[0]);
  EXPECT_FLOAT_EQ(egg->energy_max(), mm.energy_max[0]);

  // Every need timer is stamped on the game clock (the device clock runs
  // elsewhere in a real launch; the embedded server answers with its own).
  const auto now = pet::ClockNow();
  ASSERT_TRUE(now);
  const DinoData& d = egg->data();
  for (const TimerData* t : {&d.energyTimer, &d.starvationTimer, &d.hygieneTimer, &d.moodTimer}) {
    ASSERT_TRUE(t->IsInitialized());
    EXPECT_LE(std::fabs((*now - t->GetEndTime()).TotalSeconds()), 5.0) << t->text();
  }

  // The save carries the child.
  GameData::Instance()->Save();
  h.Step(2);
  nlohmann::json save = h.ReadSaveJson();
  bool saved = false;
  for (const auto& dino : save["dinoData"])
    if (dino["ID"] == egg->ID()) saved = dino["dinoAge"] == 0 && dino["level"] == 1 && dino["canHatch"] == false;
  EXPECT_TRUE(saved) << save["dinoData"].dump();
}

TEST_F(Hatching, StartOnceThenFinishForHardCurrency) {
  Dedu* egg = FreshEggOnTheDinoScreen();
  ASSERT_NE(egg, nullptr);
  ASSERT_TRUE(Shows(std::string(kHatch) + "BttnHatch"));
  EXPECT_EQ(ui::FindByPath(std::string(kHatch) + "BttnHatch/Label")->GetComponent<ui::Text>()->text, "Hatch");
  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatch"));
  ASSERT_TRUE(egg->IsHatching());
  const DateTime end = egg->data().hatchTimer.GetEndTime();
  // The hatch button is gone, and a tap on the model changes nothing.
  EXPECT_FALSE(scenario::Reachable(std::string(kHatch) + "BttnHatch"));
  ASSERT_TRUE(h.Tap(kModel));
  EXPECT_FALSE(Shows(std::string(kHatch) + "BttnHatch"));
  EXPECT_EQ(egg->data().hatchTimer.GetEndTime(), end);
  EXPECT_TRUE(egg->IsHatching());

  ASSERT_TRUE(Shows(std::string(kHatch) + "BttnHatchSkipHard"));
  ASSERT_TRUE(Shows(std::string(kHatch) + "BttnHatchSkipAD"));
  const std::string shown = DinoSelectionPanel::Instance()->hatchTimerText->text;
  EXPECT_TRUE(shown == fmt::format(" {}H", HatchHours()) || shown == fmt::format(" {}H", HatchHours() - 1)) << shown;
  const int cost = DinoSelectionPanel::Instance()->HatchHardSkipCost();
  EXPECT_EQ(cost, TSV::Data().constants.egg_hatch_hard_cost) << "the whole price at the start";
  EXPECT_EQ(DinoSelectionPanel::Instance()->dinoHatchSkipHardLabel->text, std::to_string(cost));

  ShopManager::Instance()->CreditBalance(cost + 7, CurrencyType::HARD);
  const int before = Hard();
  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatchSkipHard"));
  EXPECT_EQ(Hard(), before - cost);
  EXPECT_TRUE(egg->IsHatched());
  EXPECT_FALSE(Shows(std::string(kHatch))) << "the ready egg wiggles instead";
  // The skip is gone with the hatching: no finger reaches it again, and
  // nothing more is sold.
  EXPECT_FALSE(scenario::Reachable(std::string(kHatch) + "BttnHatchSkipHard"));
  h.StepSeconds(1);
  EXPECT_EQ(Hard(), before - cost);

  TapTheEgg();
  EXPECT_EQ(egg->dinoAge(), DinoAge::CHILD);
  h.StepSeconds(1);
  EXPECT_EQ(ActiveDino::dino_age(), DinoAge::CHILD);
  EXPECT_EQ(asked().times, 0);
}

TEST_F(Hatching, TooLittleHardCurrencyAsksForThePopupAndChangesNothing) {
  Dedu* egg = FreshEggOnTheDinoScreen();
  ASSERT_NE(egg, nullptr);
  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatch"));
  const int cost = DinoSelectionPanel::Instance()->HatchHardSkipCost();
  ASSERT_GT(cost, 1);
  ShopManager* shop = ShopManager::Instance();
  shop->DebitBalance(Hard(), CurrencyType::HARD);
  shop->CreditBalance(cost - 1, CurrencyType::HARD);
  const DateTime end = egg->data().hatchTimer.GetEndTime();

  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatchSkipHard"));
  EXPECT_EQ(asked().times, 1);
  EXPECT_EQ(asked().amount, cost);
  EXPECT_EQ(asked().currency, static_cast<int>(CurrencyType::HARD));
  EXPECT_EQ(Hard(), cost - 1);
  EXPECT_EQ(egg->data().hatchTimer.GetEndTime(), end);
  EXPECT_TRUE(egg->IsHatching());
}

TEST_F(Hatching, ARewardedAdHalvesTheTimeLeft) {
  Dedu* egg = FreshEggOnTheDinoScreen();
  ASSERT_NE(egg, nullptr);
  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatch"));
  ASSERT_TRUE(h.RunUntil([] { return pet::Ask(pet::Hooks().isEggSpeedupAdReady); }, 600, "egg ad ready"));
  const double before = egg->HatchingTimeLeft().TotalSeconds();

  ASSERT_TRUE(h.Tap(std::string(kHatch) + "BttnHatchSkipAD"));
  ASSERT_TRUE(
      h.RunUntil([] { return ui::FindByPath("MockAdView/Window/Options/Reward") != nullptr; }, 120, "the mock ad"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  const double after = egg->HatchingTimeLeft().TotalSeconds();
  EXPECT_NEAR(after, before / 2, 5.0);
  EXPECT_TRUE(egg->IsHatching());
  EXPECT_FALSE(Shows(std::string(kHatch) + "BttnHatchSkipAD")) << "hidden until the next tick";
  h.StepSeconds(1.1);
  EXPECT_TRUE(Shows(std::string(kHatch) + "BttnHatchSkipAD")) << "offered again while it still hatches";
  EXPECT_EQ(DinoSelectionPanel::Instance()->HatchHardSkipCost(),
            static_cast<int>(std::ceil(after / (HatchHours() * 3600.0) * TSV::Data().constants.egg_hatch_hard_cost)));
}

namespace {
int hatchModeNamePopups = 0;
class NamePopup : public UI::Popups::Popup, public UI::Popups::PopupDinoNameChangeSetUp {
 public:
  void Init() override { engine::Destroy(&gameObject()); }
  void InitHatch() override {
    ++hatchModeNamePopups;
    engine::Destroy(&gameObject());
  }
};
}  // namespace

// With the name popup in the factory, the opening asks for it in hatch mode
// once; the hatch itself does not wait for it.
TEST_F(Hatching, OpeningAsksTheNamePopupInHatchModeOnce) {
  hatchModeNamePopups = 0;
  Engine::Get().RegisterTemplate("PopupDinoNameChange",
                                 [](engine::SceneObject& root) { root.AddComponent<NamePopup>(); });
  Dedu* egg = ReadyEgg();
  ASSERT_NE(egg, nullptr);
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/DinoButton"));
  h.Step(2);
  TapTheEgg();
  EXPECT_EQ(egg->dinoAge(), DinoAge::CHILD);
  EXPECT_EQ(hatchModeNamePopups, 0) << "half a second later";
  h.StepSeconds(1);
  EXPECT_EQ(hatchModeNamePopups, 1);
  // A second tap on the model opens nothing more.
  ASSERT_TRUE(h.Tap(kModel));
  h.StepSeconds(1);
  EXPECT_EQ(hatchModeNamePopups, 1);
}

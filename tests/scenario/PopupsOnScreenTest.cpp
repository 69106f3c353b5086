#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "pet/model/ActiveDino.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/scenario/FactoryPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

using UI::Popups::PopupManager;
using UI::Popups::PopupOpenChest;
using scenario::FactoryPopups;
using scenario::PopupCase;

namespace {

std::string PathIn(UI::Popups::Popup* popup, const std::string& part) {
  return scenario::PathOf(&popup->gameObject()) + "/" + part;
}

// A label holds its text on one line at its size, by a generous measure
// of a glyph's width.
testing::AssertionResult Fits(const ui::Text* label) {
  const ui::Rect r = ui::RectTransform::Of(&label->gameObject())->rect();
  const float wide = static_cast<float>(label->StrippedText().size()) * label->fontSize * 0.6f;
  if (wide <= r.width && label->fontSize * 1.2f <= r.height) return testing::AssertionSuccess();
  return testing::AssertionFailure() << label->gameObject().name() << " \"" << label->text << "\" needs " << wide
                                     << " x " << label->fontSize * 1.2f << ", has " << r.width << " x " << r.height;
}

PopupOpenChest* OpenChestPopup() { return scenario::ActivePopupAs<PopupOpenChest>(); }

// With PET_SHOTS_DIR set, the harness draws offscreen and each Shoot writes
// the frame there, for a person to look at; without it nothing is drawn.
const char* ShotsDir() { return std::getenv("PET_SHOTS_DIR"); }
void OpenShots(harness::GameHarness& h) {
  if (!ShotsDir()) return;
  h.Configure();
  app::GameApp::OpenDisplay(ui::Screen::width(), ui::Screen::height(), false);
}
void Shoot(const std::string& name) {
  if (!ShotsDir()) return;
  std::string file = name;
  for (char& c : file)
    if (c == ' ' || c == '/') c = '-';
  display::Display::SaveScreenshot(
      fmt::format("{}/{}-{}x{}.png", ShotsDir(), file, ui::Screen::width(), ui::Screen::height()));
}

}  // namespace

// On a phone-sized window two owned chests are opened, revealed and closed
// by taps alone: the egg takes every tap, the reveal takes a tap anywhere,
// the summary's button closes, and the rewards are granted once.
TEST(PopupsOnScreen, ChestPopupOpenedRevealedAndClosedByTaps) {
  scenario::ScreenSize phone(540, 960);
  harness::GameHarness h;
  OpenShots(h);
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
  const int chestID = 1;  // five taps
  const chest_tsv& row = *TSV::Data().chests.Find(chestID);
  // Set-up: two chests owned, as a level-up or a shop deal leaves them.
  GameData::equipmentData().chestList = {chestID, chestID};
  MenuPopupController::Instance()->ShowChestPopups();
  ASSERT_TRUE(h.RunUntil([] { return OpenChestPopup() && OpenChestPopup()->isOpen(); }, 600, "chest popup open"));
  PopupOpenChest* popup = OpenChestPopup();
  h.StepSeconds(0.6);  // the light has grown in
  EXPECT_TRUE(Fits(popup->tapsLeftLabel.get()));
  EXPECT_TRUE(Fits(popup->chestAmountLabel.get()));
  Shoot("chest-taps");

  const std::string egg = PathIn(popup, "TapToOpenPanel/ChestTap");
  for (int tap = 1; tap <= row.chest_taps; ++tap) {
    ASSERT_TRUE(h.Tap(egg)) << "tap " << tap;
    EXPECT_EQ(popup->opened(), tap == row.chest_taps);
    h.Step(5);
  }
  ASSERT_TRUE(popup->opened());
  EXPECT_EQ(EquipmentManager::GetChestAmount(chestID), 0);
  EXPECT_TRUE(Fits(popup->rewardsAmountLabel.get()));
  const int softAfterOpening = ShopManager::Instance()->GetBalance(CurrencyType::SOFT);

  const size_t rewards = popup->rewards().size();
  ASSERT_GT(rewards, 0u);
  for (size_t i = 0; i < rewards; ++i) {
    h.StepSeconds(0.6);
    // The revealed copy shows its picture on screen, and lets the tap through.
    engine::SceneObject* shown = popup->_tapReward.get();
    ASSERT_NE(shown, nullptr);
    const ui::Rect picture =
        ui::RectTransform::Of(&shown->GetComponent<RewardBox>()->itemImage->gameObject())->screenRect();
    EXPECT_GT(picture.width, 20.0f);
    EXPECT_GT(picture.height, 20.0f);
    if (i == 0) Shoot("chest-reveal");
    ASSERT_TRUE(h.Tap(PathIn(popup, "RewardsPanel/RewardTap"))) << "reward " << i;
  }
  ASSERT_TRUE(popup->inSummary());
  h.StepSeconds(0.5 + 0.15 * static_cast<double>(rewards) + 0.5);
  Shoot("chest-summary");
  // Every reward stands whole on the screen, none over another.
  std::vector<ui::Rect> boxes;
  for (engine::SceneObject* box : popup->summaryRewardsList->children()) {
    ASSERT_TRUE(box->activeInHierarchy());
    const ui::Rect r = ui::RectTransform::Of(box)->screenRect();
    EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= 540.0f && r.yMax() <= 960.0f) << box->name();
    for (const ui::Rect& other : boxes)
      EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax())
          << "two boxes overlap";
    boxes.push_back(r);
  }

  ASSERT_TRUE(h.Tap(PathIn(popup, "SummaryPanel/Close")));
  ASSERT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "popup gone"));
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT), softAfterOpening) << "granted once, at opening";
  EXPECT_FALSE(EquipmentManager::HasChest());
}

namespace {

// Every button of the open popup that a player may press now lies whole on
// the screen and takes its own tap.
void ExpectEveryButtonReachable(UI::Popups::Popup& popup, const PopupCase& c) {
  const char* name = c.name;
  int checked = 0;
  for (ui::Selectable* s : popup.gameObject().GetComponentsInChildren<ui::Selectable>()) {
    if (!s->IsInteractable()) continue;
    EXPECT_TRUE(scenario::WhollyOnScreen(&s->gameObject())) << name << ": " << scenario::PathOf(&s->gameObject());
    EXPECT_TRUE(scenario::Reachable(&s->gameObject(), true)) << name;
    ++checked;
  }
  EXPECT_EQ(checked > 0, c.hasButtons) << name;
}

void WalkFactoryPopups(int width, int height) {
  scenario::ScreenSize size(width, height);
  harness::GameHarness h;
  OpenShots(h);
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h, 2.0));
  scenario::HatchedActiveDino(h);
  scenario::SeePopupsThrough(h);
  for (const PopupCase& c : FactoryPopups()) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(PopupManager::AnyPopupActive());
    c.show(*MenuPopupController::Instance());
    if (!h.RunUntil([] { return PopupManager::Instance()->ActivePopup() != nullptr; }, 120, c.name)) continue;
    UI::Popups::Popup* popup = PopupManager::Instance()->ActivePopup();
    h.StepSeconds(1.0);  // entrance animations over
    Shoot(std::string("popup-") + c.name);
    ExpectEveryButtonReachable(*popup, c);
    // Plumbing, not play: the popup and what it queued are put away for the
    // next case (each popup's own closing is driven elsewhere).
    GameData::equipmentData().chestList.clear();
    for (int round = 0; round < 10 && PopupManager::AnyPopupActive(); ++round) {
      while (UI::Popups::Popup* open = PopupManager::Instance()->ActivePopup())
        engine::DestroyImmediate(&open->gameObject());
      h.Step(2);
    }
  }
}

}  // namespace

TEST(PopupsOnScreen, EveryFactoryPopupFitsAPhone) { WalkFactoryPopups(540, 960); }
TEST(PopupsOnScreen, EveryFactoryPopupFitsTheFullSize) { WalkFactoryPopups(1080, 1920); }

// The popups are drawn under the scaler the queue sets: at half the size
// they are half as large.
TEST(PopupsOnScreen, PopupsScaleWithTheScreen) {
  scenario::ScreenSize phone(540, 960);
  harness::GameHarness h;
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
  MenuPopupController::Instance()->ShowPopupQuitGame();
  ASSERT_TRUE(h.RunUntil([] { return PopupManager::Instance()->ActivePopup() != nullptr; }, 120, "popup open"));
  UI::Popups::Popup* popup = PopupManager::Instance()->ActivePopup();
  ui::Canvas* canvas = ui::RectTransform::Of(&popup->gameObject())->canvas()->rootCanvas();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  h.StepSeconds(1.0);
  const ui::Rect r = ui::RectTransform::Of(&popup->gameObject())->screenRect();
  EXPECT_FLOAT_EQ(r.width, 450.0f);
  EXPECT_FLOAT_EQ(r.height, 350.0f);
}

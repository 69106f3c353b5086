// The dino screen as a player meets it: the carousel switches the active
// dino and every screen follows; automatic care is bought once for hard
// currency, runs, and toggles off and on.
#include <gtest/gtest.h>

#include <string>

#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "home/dino/DinoScreen.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/Reach.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using UI::Screens::DinoScreen;

namespace {

// Both prefixes below and this one end in a slash, so a test appends only the rest of a path, as
// in kRegen + "ToggleButton".
constexpr const char* kDino = "HomeCanvas/Screens/Dino/";
constexpr const char* kPages = "HomeCanvas/Screens/Dino/SelectionPanel/DinoList/Content/";
constexpr const char* kRegen = "HomeCanvas/Screens/Dino/DinoRegen/";

// A path that finds no object counts as not shown, so a negative check has meaning only while the
// path matches the object's real place in the scene.
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// Two hatched dinos and an egg; the first hatched one is active.
class DinoScreenTest : public ::testing::Test {
 protected:
  // Every test starts from the same state: dinos[0] and dinos[1] are children, dinos[2] is a
  // locked egg, and dinos[0] is active. The tests address the dinos by these indexes, so a change
  // here reaches all of them.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    dinos = DinoManager::Instance()->dinoList();
    ASSERT_EQ(dinos.size(), 3u);
    const auto now = pet::ClockNow();
    ASSERT_TRUE(now);
    // The hatch is unlocked first, then its timer is set to the present moment so that no waiting
    // time is left, and only then completed. The age check stops the setup if a step did not take
    // effect.
    for (Dedu* d : {dinos[0], dinos[1]}) {
      d->UnlockHatch();
      d->data().hatchTimer.SetDateTime(*now);
      d->CompleteHatch();
      ASSERT_EQ(d->dinoAge(), DinoAge::CHILD);
    }
    // The carousel test looks for HatchLocked on this egg, so it has to be locked even when the
    // first launch picked it as the one that can hatch.
    dinos[2]->data().canHatch = false;  // whichever egg the start chose
    DinoManager::Instance()->ChangeActiveHero(dinos[0]->ID());
    h.Step();
    scenario::SeePopupsThrough(h);
  }

  // Waiting popups are put away first because one lying over the bottom menu would keep the tap
  // from reaching its button. The two frames let the screen open before its state is checked.
  void OpenDinoScreen() {
    scenario::SeePopupsThrough(h);
    ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/DinoButton"));
    h.Step(2);
    ASSERT_NE(DinoScreen::Instance(), nullptr);
    ASSERT_TRUE(DinoScreen::Instance()->IsActive());
  }

  // Levels the dino up one level at a time, as gains do.
  static void LevelTo(Dedu* dino, int level) {
    // Each pass gives just enough experience to stand one point past the next level's minimum:
    // with a minimum of 100 and 40 points held, it adds 61 to reach 101. A dino already at or
    // above the wanted level gets nothing, and a level with no table row fails the assertion.
    while (dino->level() < level) {
      const dino_level_tsv* next = TSV::Data().dino_levels.Find(dino->level() + 1);
      ASSERT_NE(next, nullptr);
      dino->AddExperience(next->experience_min + 1 - dino->experience());
    }
  }
  // Levels the dino up until it is adult.
  static void GrowUp(Dedu* dino) {
    // The age at which a dino is adult depends on its own milestones, so the loop watches the age
    // and not a level. The guard of 100 passes keeps it from running on forever, and the assertion
    // after it reports a dino that did not get there.
    for (int guard = 0; guard < 100 && dino->dinoAge() != DinoAge::ADULT; ++guard) {
      const dino_level_tsv* next = TSV::Data().dino_levels.Find(dino->level() + 1);
      ASSERT_NE(next, nullptr);
      dino->AddExperience(next->experience_min + 1 - dino->experience());
    }
    ASSERT_EQ(dino->dinoAge(), DinoAge::ADULT);
  }

  int Hard() const { return ShopManager::Instance()->GetBalance(CurrencyType::HARD); }

  // Members are destroyed in reverse order, so the plain pointers in dinos go before the harness
  // stops the game they point into.
  harness::GameHarness h;
  std::vector<Dedu*> dinos;
};

}  // namespace

// One change of dino is followed through the event, the stored selection, the carousel, the home
// model and the dino screen, first by a tap and then by calling the panel directly.
TEST_F(DinoScreenTest, TheCarouselSwitchesTheActiveDinoAndEveryScreenFollows) {
  // The name is set before the screen opens, so finding "Second" later shows that the panel reads
  // the newly active dino's own data.
  dinos[1]->data().name = "Second";
  OpenDinoScreen();
  DinoSelectionPanel* panel = DinoSelectionPanel::Instance();
  ASSERT_EQ(panel->dinoList.size(), 3u);
  // Save order, one page each between the fillers; the active one centred.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel->dinoList[i]->dinoID, dinos[i]->ID());
  EXPECT_EQ(panel->CentredEntry()->dinoID, dinos[0]->ID());
  EXPECT_EQ(panel->dinoList[0]->background->sprite, panel->dinoList[0]->selectedSprite);
  EXPECT_EQ(panel->dinoList[1]->background->sprite, panel->dinoList[1]->unselectedSprite);
  // The age argument -1 is the egg stage, the same value a new save holds in dinoAge.
  EXPECT_EQ(panel->dinoList[2]->dinoIcon->sprite, GameAssets::GetDinoAvatarSprite(dinos[2]->dinoType(), -1))
      << "the egg's picture";

  // Tapping the centred entry does nothing; tapping the next one switches.
  int changes = 0;
  // The += gives back the number that -= needs for removing the handler. The lambda refers to a
  // local variable, so it must be removed before this test ends. The count stays 0 after Page0 and
  // becomes exactly 1 after Page1.
  const int handler = DinoManager::onActiveDinoChanged += [&] { ++changes; };
  ASSERT_TRUE(h.Tap(std::string(kPages) + "Page0"));
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(h.Tap(std::string(kPages) + "Page1"));
  h.Step(2);
  DinoManager::onActiveDinoChanged -= handler;
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ActiveDino::ID(), dinos[1]->ID());
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), dinos[1]->ID());
  EXPECT_EQ(panel->CentredEntry()->dinoID, dinos[1]->ID());
  EXPECT_EQ(panel->dinoNameText->text, "Second");
  EXPECT_EQ(panel->dinoList[1]->background->sprite, panel->dinoList[1]->selectedSprite);
  EXPECT_EQ(panel->dinoList[0]->background->sprite, panel->dinoList[0]->unselectedSprite);
  DinoAvatarBody* body = HomeDinoAvatarController::Instance()->currentAvatar.get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->dinoType, dinos[1]->dinoType()) << "the home model follows";
  EXPECT_EQ(DinoScreen::Instance()->dinoElementImage->sprite,
            GameAssets::GetDinoElementSprite(dinos[1]->dinoElement()));

  // Turning to the egg's page makes the egg active; the screen hides what an
  // egg has not.
  DinoSelectionPanel::Instance()->SetCurrentSelectedDino(panel->dinoList[2].get());
  h.Step(2);
  EXPECT_EQ(ActiveDino::ID(), dinos[2]->ID());
  EXPECT_FALSE(Shows(std::string(kDino) + "DinoName"));
  // The bottom menu is gone while an egg is active, so the rest of the test moves between pages
  // through the panel and not through the menu.
  EXPECT_FALSE(Shows("HomeCanvas/BottomMenu"));
  EXPECT_TRUE(Shows(std::string(kDino) + "SelectionPanel/HatchLocked")) << "a locked egg";

  // A neutral dino shows the element lookup's error picture, never index -1.
  DinoSelectionPanel::Instance()->SetCurrentSelectedDino(panel->dinoList[0].get());
  h.Step(2);
  auto* species = const_cast<dino_tsv*>(dinos[0]->dinoTSV());
  ASSERT_NE(species, nullptr);
  // The species row is changed through its pointer only for the length of one refresh. The old
  // element goes back before the check, so a failing check cannot leave the row neutral, and the
  // check still reads the sprite which that refresh set.
  const DinoElement element = species->dino_element;
  species->dino_element = DinoElement::NEUTRAL;
  DinoScreen::Instance()->RefreshScreen();
  species->dino_element = element;
  EXPECT_EQ(DinoScreen::Instance()->dinoElementImage->sprite, "");
}

// The offer depends on some dino being adult, while the purchase belongs to the active dino. The
// test therefore grows dinos[1] but buys for dinos[0], which is still a child.
TEST_F(DinoScreenTest, AutomaticCareIsBoughtOnceRunsAndToggles) {
  // Nothing but eggs and children: no automatic care on offer.
  OpenDinoScreen();
  EXPECT_FALSE(Shows(std::string(kDino) + "DinoRegen"));
  // Leaving for the kitchen lets the next OpenDinoScreen enter the screen afresh, after the second
  // dino has grown.
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/KitchenButton"));

  // The second dino grows up; the block shows for the active child too.
  GrowUp(dinos[1]);
  OpenDinoScreen();
  ASSERT_TRUE(Shows(std::string(kRegen) + "BttnBuyAutoregen"));
  const int price = *DinoScreen::AutoregenPrice();
  EXPECT_EQ(ui::FindByPath(std::string(kRegen) + "BttnBuyAutoregen/Cost/Label")->GetComponent<ui::Text>()->text,
            std::to_string(price));
  EXPECT_FALSE(Shows(std::string(kRegen) + "ActiveIcon"));

  // Twice the price is credited so that a second debit would go through and show up in the
  // balance, instead of being refused for lack of funds.
  ShopManager::Instance()->CreditBalance(price * 2, CurrencyType::HARD);
  const int before = Hard();
  // Mood starts from zero, so any value above zero after the 61 seconds must come from the care.
  dinos[0]->data().mood = 0;
  ASSERT_TRUE(h.Tap(std::string(kRegen) + "BttnBuyAutoregen"));
  EXPECT_FALSE(scenario::Reachable(std::string(kRegen) + "BttnBuyAutoregen")) << "no second purchase to tap";
  EXPECT_EQ(Hard(), before - price) << "debited once";
  EXPECT_TRUE(dinos[0]->data().autoregenUnlocked);
  EXPECT_TRUE(dinos[0]->data().autoregenActive);
  EXPECT_FALSE(dinos[1]->data().autoregenUnlocked) << "bought for the active dino only";
  EXPECT_FALSE(Shows(std::string(kRegen) + "BttnBuyAutoregen"));
  EXPECT_TRUE(Shows(std::string(kRegen) + "ActiveIcon"));
  DinoIdle* idle = dinos[0]->idle();
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsInvoking("AutoRegen"));
  h.StepSeconds(61);
  EXPECT_GT(dinos[0]->mood(), 0.0f) << "the care runs";

  // Off and on again.
  ASSERT_TRUE(h.Tap(std::string(kRegen) + "ToggleButton"));
  EXPECT_FALSE(dinos[0]->data().autoregenActive);
  EXPECT_FALSE(Shows(std::string(kRegen) + "ActiveIcon"));
  EXPECT_FALSE(idle->IsInvoking("AutoRegen"));
  const float mood = dinos[0]->mood();
  h.StepSeconds(61);
  // The check is for at most the earlier mood, not the same one, since mood may fall while nobody
  // cares for the dino.
  EXPECT_LE(dinos[0]->mood(), mood) << "no care while off";
  ASSERT_TRUE(h.Tap(std::string(kRegen) + "ToggleButton"));
  EXPECT_TRUE(dinos[0]->data().autoregenActive);
  EXPECT_TRUE(Shows(std::string(kRegen) + "ActiveIcon"));
  EXPECT_TRUE(idle->IsInvoking("AutoRegen"));
  // Switching care off and on costs nothing: the balance is still one price below where it began.
  EXPECT_EQ(Hard(), before - price);
}

// With a balance of zero the purchase must leave the money, the unlocked flag and the buy button
// as they were, and tell the player why.
TEST_F(DinoScreenTest, TooLittleHardCurrencyForAutomaticCareChangesNothing) {
  GrowUp(dinos[0]);
  OpenDinoScreen();
  ShopManager* shop = ShopManager::Instance();
  shop->DebitBalance(Hard(), CurrencyType::HARD);
  // The capture has to exist before the tap, since it is one of the two ways the check below
  // learns that the warning was requested.
  engine::LogCapture log;
  ASSERT_TRUE(h.Tap(std::string(kRegen) + "BttnBuyAutoregen"));
  EXPECT_EQ(Hard(), 0);
  EXPECT_FALSE(dinos[0]->data().autoregenUnlocked);
  EXPECT_TRUE(Shows(std::string(kRegen) + "BttnBuyAutoregen"));
  EXPECT_TRUE(log.ContainsSubstring("PopupTextWarn") || Shows("PopupTextWarn")) << "the warning was asked for";
  // Toggling care that is not bought asks for the info popup instead (the
  // warning is put away first: it covers the screen).
  engine::SceneObject* warn = ui::FindByPath("PopupTextWarn");
  ASSERT_NE(warn, nullptr);
  ASSERT_TRUE(h.Tap(warn->Find("MainPanel/OkButton")));
  // Sixty frames let the warning leave the screen before the toggle under it is tapped.
  h.Step(60);
  ASSERT_TRUE(h.Tap(std::string(kRegen) + "ToggleButton"));
  EXPECT_FALSE(dinos[0]->data().autoregenActive);
}

// Boxes stand for level 1, the three milestones, the current level and the next one. A level that
// is needed for two reasons gets a single box.
TEST_F(DinoScreenTest, TheGrowthTrackShowsTheMilestonesInLevelOrder) {
  const auto& constants = TSV::Data().constants;
  const int birth = dinos[0]->data().birthID;
  // The milestone tables are indexed by the dino's birthID, so the expected levels have to be read
  // for this dino and are not shared by all three.
  const int T = constants.teen_dino_level_required[static_cast<size_t>(birth)];
  const int A = constants.adult_dino_level_required[static_cast<size_t>(birth)];
  const int E = constants.egg_dino_level_required[static_cast<size_t>(birth)];
  ASSERT_TRUE(E > 1 && E < T && T < A) << "the shipped order of milestones";
  // Two levels past teen, the current and next levels are no milestones themselves as long as A is
  // above T + 3. With E 5, T 10 and A 20, the track reads 1, 5, 10, 12, 13, 20.
  const int L = T + 2;
  LevelTo(dinos[0], L);
  OpenDinoScreen();
  ASSERT_TRUE(h.Tap(std::string(kDino) + "Buttons/ProgressTab"));
  h.StepSeconds(1);
  ASSERT_TRUE(Shows(std::string(kDino) + "ProgressPanel"));
  EXPECT_FALSE(Shows(std::string(kDino) + "SelectionPanel"));
  EXPECT_FALSE(Shows("HomeCanvas/BottomMenu")) << "the track hides the bottom menu";

  // The levels are gathered in child order without sorting, so comparing the lists checks the
  // order on the track as well as its content. Boxes that are switched off are left out.
  auto shown = [] {
    std::vector<int> levels;
    for (engine::SceneObject* o : ui::FindByPath("HomeCanvas/Screens/Dino/ProgressPanel/Track/Content")->children())
      if (auto* box = o->GetComponent<DinoLevelBox>(); box && o->activeSelf()) levels.push_back(box->requiredLevel());
    return levels;
  };
  EXPECT_EQ(shown(), (std::vector<int>{1, E, T, L, L + 1, A}));
  auto* panel = ui::FindByPath("HomeCanvas/Screens/Dino/ProgressPanel")->GetComponent<DinoProgressPanel>();
  EXPECT_TRUE(panel->currentLevelBox->completedIcon->activeSelf()) << "the current level is reached";
  EXPECT_FALSE(panel->nextLevelBox->completedIcon->activeSelf());
  EXPECT_TRUE(panel->childBox->background->activeSelf());
  EXPECT_FALSE(panel->eggBox->background->activeSelf()) << "backgrounds alternate";
  EXPECT_EQ(panel->dinoAgeText->text, dinos[0]->GetDinoAgeString());

  // At a milestone the milestone's box stands for the current level.
  LevelTo(dinos[0], A - 1);
  ASSERT_EQ(dinos[0]->level(), A - 1);
  // The panel stays open while the dino gains levels, so the test asks for the refresh itself.
  panel->RefreshProgress();
  EXPECT_EQ(shown(), (std::vector<int>{1, E, T, A - 1, A})) << "the next box is the adult one";

  // Back to the carousel tab, once the level-up popups are seen.
  scenario::SeePopupsThrough(h);
  ASSERT_TRUE(h.Tap(std::string(kDino) + "Buttons/SelectionTab"));
  EXPECT_TRUE(Shows(std::string(kDino) + "SelectionPanel"));
  EXPECT_TRUE(Shows("HomeCanvas/BottomMenu"));
}

// On a phone-sized window the track shows the part the dino has reached:
// at level 1 the first box and the next level's, later the current level's
// box and the next, each whole inside the track's view.
TEST_F(DinoScreenTest, TheGrowthTrackBringsTheReachedPartIntoView) {
  scenario::ScreenSize phone(540, 960);
  ASSERT_EQ(dinos[0]->level(), 1);
  OpenDinoScreen();
  ASSERT_TRUE(h.Tap(std::string(kDino) + "Buttons/ProgressTab"));
  h.StepSeconds(1);
  auto* panel = ui::FindByPath("HomeCanvas/Screens/Dino/ProgressPanel")->GetComponent<DinoProgressPanel>();
  ASSERT_NE(panel, nullptr);
  const ui::Rect view =
      ui::RectTransform::Of(ui::FindByPath("HomeCanvas/Screens/Dino/ProgressPanel/Track"))->screenRect();
  EXPECT_TRUE(view.x >= 0.0f && view.xMax() <= 540.0f) << "the track spans the screen";
  auto inView = [&view](DinoLevelBox* box) {
    // Only the horizontal extent is compared, with half a pixel of slack for rounding. In a view
    // from 0 to 540, a box ending at 540.4 counts as inside and one ending at 541 does not.
    const ui::Rect r = ui::RectTransform::Of(&box->gameObject())->screenRect();
    return box->gameObject().activeInHierarchy() && r.x >= view.x - 0.5f && r.xMax() <= view.xMax() + 0.5f;
  };
  EXPECT_TRUE(inView(panel->childBox.get()));
  EXPECT_TRUE(inView(panel->nextLevelBox.get())) << "level 2 is in view";

  const int birth = dinos[0]->data().birthID;
  const int T = TSV::Data().constants.teen_dino_level_required[static_cast<size_t>(birth)];
  // Past the teen milestone the reached part lies further along the track. The first box must then
  // be out of view, which shows that the track really scrolled and did not just fit everything at
  // once.
  LevelTo(dinos[0], T + 2);
  panel->RefreshProgress();
  EXPECT_TRUE(inView(panel->currentLevelBox.get()));
  EXPECT_TRUE(inView(panel->nextLevelBox.get()));
  EXPECT_FALSE(inView(panel->childBox.get())) << "scrolled past the start";
  scenario::SeePopupsThrough(h);
}

// The content tutorial's first part as a new player meets it: every step
// walked with a finger on what it points at, from the egg to the first
// minigame, and relaunches in the middle that start the step again from its
// own known stocks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/care/ConsumableBath.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/TutorialChecks.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"
#include "tests/support/StoredPreference.h"
#include "tutorial/ContentTutorialController.h"
#include "tutorial/PopupTutorialClothesChest.h"

namespace {

using scenario::Active;
using scenario::At;

using Tutorial::ContentTutorialController;
using UI::Popups::PopupManager;

// The panel prefixes here end in a slash because child names are added straight after them.
// DropStocked and WalkStep3 cut off exactly one character to find the panel itself, so a prefix
// without the slash would lose a letter of its name. kOrbPlay is a full path and is used as it
// stands.
constexpr const char* kBottom = "HomeCanvas/BottomMenu/";
constexpr const char* kKitchen = "HomeCanvas/Screens/Kitchen/";
constexpr const char* kIce = "HomeCanvas/Screens/Kitchen/FoodDropdown/IcemachineSelection/";
constexpr const char* kFridge = "HomeCanvas/Screens/Kitchen/FoodDropdown/FridgeSelection/";
constexpr const char* kBathroom = "HomeCanvas/Screens/Bathroom/";
constexpr const char* kBath = "HomeCanvas/Screens/Bathroom/BathSelection/";
constexpr const char* kPlayroom = "HomeCanvas/Screens/Playroom/";
constexpr const char* kWardrobe = "HomeCanvas/Screens/Equipment/";
constexpr const char* kOrbPlay = "HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame2/Bttns_var1/PlayButton";
// Item id that HeadUnlocked and HeadWorn look up. Step 5 has to craft and wear this same item, and
// the second relaunch test stocks shards for it to see them cleared.
constexpr int kSetTwoHead = 8;


// What the game had on disk when the stored step changed: after the step's
// routine (routines run before LateUpdate) and before the frame's own commit,
// so only a write followed by a flush shows up here already.
struct StepWrite {
  int step;
  // Empty if the database holds no value yet. Comparing it with a string then fails, so a missing
  // flush can't pass for a match.
  std::optional<std::string> onDisk;
  std::string scene;
  bool headUnlocked;
  bool headWorn;
};
// False while there is no GameData instance, so the probe may ask in any frame.
bool HeadUnlocked() { return GameData::Instance() && GameData::equipmentData().GetItemData(kSetTwoHead).unlocked; }
// False without an active dino. Unlocked and worn are read separately because the craft and the
// wear are two taps, with a stored step between them.
bool HeadWorn() {
  DinoData* d = ActiveDino::dinoData();
  return d && std::find(d->equippedItems.begin(), d->equippedItems.end(), kSetTwoHead) != d->equippedItems.end();
}
// Polls the step once per frame and records each change it sees. Two changes inside one frame
// would show up as one entry holding the later step, so the number of writes also tells that the
// steps were stored in separate frames.
class StepProbe : public engine::Component {
 public:
  std::vector<StepWrite> writes;
  // A value of -1 means no step has been seen yet: the first frame then only takes the baseline.
  // AddProbe replaces it with the current step.
  int last = -1;
  void LateUpdate() override {
    const int step = PlayerSettings::MainTutorialStep();
    if (step == last) return;
    // With last at 1 and the step now 2, an entry for step 2 is added. With last at -1 nothing is
    // added, since the step was merely found and did not change.
    if (last >= 0)
      writes.push_back({step,
                        testsupport::StoredPreference(storage::PreferenceStore::DatabasePath(), "main_tutorial_step"),
                        engine::Engine::Get().activeScene().name, HeadUnlocked(), HeadWorn()});
    last = step;
  }
};

StepProbe* AddProbe() {
  engine::SceneObject* o = engine::SceneObject::Create("StepProbe");
  // The probe has to outlive a scene change: the walk ends by leaving MainMenu for the minigame,
  // and the writes are read through the raw pointer near the end.
  engine::MarkPersistent(o);
  auto* probe = o->AddComponent<StepProbe>();
  // Seeding with the current step makes the next change the first entry. The probe must therefore
  // be added before the first step is walked.
  probe->last = PlayerSettings::MainTutorialStep();
  return probe;
}

// The content tutorial's events in the order they were sent.
std::vector<std::string> Events(const harness::GameHarness& h) {
  // No analytics file counts as an empty one, so the result is an empty list and not an error.
  const std::string all = storage::ReadFile(h.dataDir() / "analytics.jsonl").value_or("");
  std::vector<std::string> out;
  // The stem begins with the opening quote, so only names that start this way match. From
  // "content_tutorial_done_4_2_a" the loop keeps what stands between the stem and the closing
  // quote: 4_2_a.
  const std::string stem = "\"content_tutorial_done_";
  for (size_t at = all.find(stem); at != std::string::npos; at = all.find(stem, at + 1)) {
    const size_t start = at + stem.size();
    out.push_back(all.substr(start, all.find('"', start) - start));
  }
  return out;
}

// The stored tutorial step, not to be confused with h.Step(), which runs frames.
int Step() { return PlayerSettings::MainTutorialStep(); }

// A failed ASSERT only returns from the helper it stands in. Callers have to wrap this and the
// other helpers in ASSERT_NO_FATAL_FAILURE, or the test would run on from a half-finished state.
void BootToTheTutorial(harness::GameHarness& h) {
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntil([] { return ContentTutorialController::Instance() != nullptr; }, 120, "the content tutorial"));
  h.Step(2);
}

// The tutorial's text popup of that id, read and closed with its button.
void CloseText(harness::GameHarness& h, const std::string& id) {
  // The wait's lambda fills this in on each poll, so after a successful wait it points at the
  // popup that was found open.
  UI::Popups::PopupTutorialInfo* info = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        info = scenario::ActivePopupAs<UI::Popups::PopupTutorialInfo>();
        return info && info->isOpen();
      },
      900, id.c_str()));
  // Comparing with the localized text of the id makes the order of texts part of the check:
  // another tutorial text open at this point fails here.
  EXPECT_EQ(info->infoLabel->text, ZNT::Localization::LocalizationManager::GetText(id)) << id;
  h.Step(30);
  // The popup may be destroyed while it closes. The wait below goes through a Ref and takes either
  // an empty Ref or a closed popup as the end, where the raw pointer could dangle.
  engine::Ref<UI::Popups::PopupTutorialInfo> shown(info);
  ASSERT_TRUE(scenario::TapToClose(h, *info)) << id;
  ASSERT_TRUE(h.RunUntil([&] { return !shown || !shown->isOpen(); }, 120, "the text to close"));
}

// A granted chest's opening popup: tapped open, through its rewards, closed.
void SeeTheChestThrough(harness::GameHarness& h) {
  UI::Popups::PopupOpenChest* chest = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        chest = scenario::ActivePopupAs<UI::Popups::PopupOpenChest>();
        return chest && chest->isOpen();
      },
      600, "the chest popup"));
  const std::string at = scenario::PathOf(&chest->gameObject()) + "/";
  // The number of taps is left to the popup: opened() ends this loop and inSummary() the next. The
  // limit of 40 keeps a popup that doesn't react from looping forever.
  for (int tap = 0; tap < 40 && !chest->opened(); ++tap) ASSERT_TRUE(h.Tap(at + "TapToOpenPanel/ChestTap"));
  for (int tap = 0; tap < 40 && !chest->inSummary(); ++tap) {
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(at + "RewardsPanel/RewardTap"));
  }
  h.StepSeconds(1.0);
  engine::Ref<UI::Popups::PopupOpenChest> shown(chest);
  ASSERT_TRUE(h.Tap(at + "SummaryPanel/Close"));
  ASSERT_TRUE(h.RunUntil([&] { return !shown || !shown->isOpen(); }, 600, "the chest popup to close"));
}

void ConfirmTheName(harness::GameHarness& h) {
  // Unlike the other popup helpers, this one waits only until the popup exists, not until it is
  // open.
  UI::Popups::PopupDinoNameChange* popup = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        popup = scenario::ActivePopupAs<UI::Popups::PopupDinoNameChange>();
        return popup != nullptr;
      },
      600, "the name popup"));
  // The wait below follows this very popup. Asking for the active popup would not do, as the next
  // text can already have taken its place.
  engine::Ref<UI::Popups::PopupDinoNameChange> named(popup);
  ASSERT_TRUE(h.Tap(popup->bttnOk.get()));
  // The tutorial's first text follows in the same frame.
  ASSERT_TRUE(h.RunUntil([&] { return !named || !named->isOpen(); }, 600, "the name popup to close"));
}

// The first slot of the panel's list with stock, dropped on the dino.
template <class List>
void DropStocked(harness::GameHarness& h, const char* panel, const char* dropTarget) {
  // The prefix without its last slash is the path of the panel that carries the list component.
  auto* list = ui::FindByPath(std::string(panel).substr(0, std::string(panel).size() - 1))->GetComponent<List>();
  ASSERT_NE(list, nullptr);
  engine::SceneObject* piece = nullptr;
  // Slots are searched in list order and empty references are skipped. The dropped piece is the
  // first with stock, so callers that need a certain food must see to it that nothing before it is
  // stocked.
  for (auto& ref : list->slots)
    if (auto* slot = ref.get(); slot && slot->GetAmount() > 0) {
      // The two list types have slots with different members. Only if constexpr leaves the other
      // branch uncompiled; a plain if would not build for either list.
      if constexpr (std::is_same_v<List, BathItemList>)
        piece = &slot->bathItem->gameObject();
      else
        piece = &slot->foodItem->gameObject();
      break;
    }
  ASSERT_NE(piece, nullptr) << "nothing in stock";
  ASSERT_TRUE(h.Drop(scenario::PathOf(piece), At(panel, dropTarget)));
}

// Tapping the dino brings up the name popup, and confirming the name is what stores step 2. The
// walks build on each other: each starts from the state the one before it leaves.
void WalkStep1(harness::GameHarness& h) {
  EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), UI::Screens::ScreenType::DINO);
  EXPECT_FALSE(Active("HomeCanvas/TopMenu"));
  ASSERT_TRUE(h.Tap("HomeDinoAvatar/DinoRotation"));
  ASSERT_NO_FATAL_FAILURE(ConfirmTheName(h));
  ASSERT_TRUE(h.RunUntil([] { return Step() == 2; }, 60, "step 2"));
}

void WalkStep2(harness::GameHarness& h) {
  EXPECT_EQ(GameData::accountData().hard, TSV::Data().constants.start_hard);
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_2_1"));
  ASSERT_TRUE(h.Tap(At(kBottom, "KitchenButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_2_2"));
  EXPECT_FALSE(ui::FindByPath(At(kKitchen, "FridgeButton"))->GetComponent<ui::Button>()->interactable)
      << "the fridge is locked";
  ASSERT_TRUE(h.Tap(At(kKitchen, "IcemachineButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_2_3"));
  // Here and at the two side buy buttons below, the ways off the path must be hidden, so that the
  // centred button is the one way on.
  EXPECT_FALSE(Active(At(kIce, "BackButton")));
  ASSERT_TRUE(h.Tap(At(kIce, "ShowPricesButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_2_4"));
  EXPECT_FALSE(Active(At(kIce, "BuyLeft")));
  EXPECT_FALSE(Active(At(kIce, "BuyRight")));
  // Read right before the purchase, so that the check after the tap sees exactly one price taken
  // off and nothing else.
  const int soft = GameData::accountData().soft;
  // The machine opens on its first ice cream, sold by the centred button.
  const auto* first = TSV::Data().consumables_food.Find(6);
  ASSERT_NE(first, nullptr);
  // Starting from none, an amount of 1 after the tap shows that one tap bought one piece. It also
  // gives DropStocked something to find.
  EXPECT_EQ(GameData::equipmentData().GetConsumableFoodData(6).consumableAmount, 0);
  ASSERT_TRUE(h.Tap(At(kIce, "BuyCentre")));
  EXPECT_EQ(GameData::equipmentData().GetConsumableFoodData(6).consumableAmount, 1) << "the tap bought it";
  EXPECT_EQ(GameData::accountData().soft, soft - first->food_soft);
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_2_5"));
  ASSERT_NO_FATAL_FAILURE(DropStocked<FoodItemList>(h, kIce, "FoodDropTarget"));
  ASSERT_TRUE(h.RunUntil([] { return Step() == 3; }, 300, "step 3"));
  // Feeding must close the ice machine by itself, since its back button was hidden. WalkStep3 goes
  // on to tap the fridge button in the kitchen.
  EXPECT_FALSE(UI::Screens::KitchenScreen::Instance()->icemachineSelectionActive());
}

// Chest 39 seen through: afterwards its food is all the fridge holds. With
// `lastFood` the chest is taken to have given only that food (set-up), the
// row's last, beyond the screen's edge while the row stands still.
void WalkStep3(harness::GameHarness& h, int lastFood = -1) {
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_3_1"));
  ASSERT_TRUE(h.Tap(At(kKitchen, "FridgeButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_3_2"));
  // The fridge must be empty before the chest opens. Otherwise the stock counted afterwards could
  // not be put down to the chest.
  for (const consumable_food_tsv& row : TSV::Data().consumables_food)
    if (row.IsFood()) {
      EXPECT_EQ(GameData::equipmentData().GetConsumableFoodData(row.food_id).consumableAmount, 0);
    }
  ASSERT_NO_FATAL_FAILURE(SeeTheChestThrough(h));
  const std::vector<int>& prizes = TSV::Data().chests.Find(39)->food_prize;
  int stocked = 0;
  for (const consumable_food_tsv& row : TSV::Data().consumables_food) {
    if (!row.IsFood()) continue;
    const int amount = GameData::equipmentData().GetConsumableFoodData(row.food_id).consumableAmount;
    stocked += amount;
    // Foods that are not among the chest's prizes must stay at 0. The sum is checked separately,
    // so the chest need not give every prize it lists.
    if (std::find(prizes.begin(), prizes.end(), row.food_id) == prizes.end()) {
      EXPECT_EQ(amount, 0) << row.food_id;
    }
  }
  EXPECT_GT(stocked, 0) << "chest 39 filled the fridge";
  if (lastFood >= 0) {
    // Each row of the table is overwritten, also those that are not food: 2 for lastFood and 0 for
    // the rest. DropStocked then has only this one piece to pick.
    for (const consumable_food_tsv& row : TSV::Data().consumables_food)
      GameData::equipmentData().GetConsumableFoodData(row.food_id).consumableAmount = row.food_id == lastFood ? 2 : 0;
    // The stock was changed behind the list's back. DropStocked reads amounts from the slots, so
    // they are refreshed before the drop.
    if (auto* list = ui::FindByPath(std::string(kFridge).substr(0, std::string(kFridge).size() - 1))->GetComponent<FoodItemList>())
      list->RefreshFoodList();
  }
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_3_3"));
  ASSERT_NO_FATAL_FAILURE(DropStocked<FoodItemList>(h, kFridge, "FoodDropTarget"));
  ASSERT_TRUE(h.RunUntil([] { return Step() == 4; }, 300, "step 4"));
}

// Up to the foam: the toilet, chest 40, the bath and the soap.
void WalkStep4ToTheFoam(harness::GameHarness& h) {
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_1"));
  ASSERT_TRUE(h.Tap(At(kBottom, "BathroomButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_2"));
  h.StepSeconds(0.6);  // the toilet starts to pulse
  ASSERT_TRUE(h.Tap(At(kBathroom, "WCButton")));
  // The toilet has to be seen playing first. Without this wait, the later check that it is gone
  // would also pass if it had never appeared.
  ASSERT_TRUE(h.RunUntil(EnvironmentController::WCShown, 60, "the toilet"));
  h.Step();
  EXPECT_FALSE(ui::FindByPath(At(kBathroom, "WCButton"))->GetComponent<ui::Button>()->interactable)
      << "the toilet is locked while it plays";
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_2_a"));
  EXPECT_FALSE(EnvironmentController::WCShown()) << "the text waits for the toilet's end";
  ASSERT_NO_FATAL_FAILURE(SeeTheChestThrough(h));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_3"));
  ASSERT_TRUE(h.Tap(At(kBathroom, "BathButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_4"));
  // Ends with the text tutorial_4_5 still to come. The caller closes it before any bubble is
  // tapped.
  ASSERT_NO_FATAL_FAILURE(DropStocked<BathItemList>(h, kBath, "BathDropTarget"));
}

void PopTheBubbles(harness::GameHarness& h) {
  engine::SceneObject* foam = EnvironmentController::Instance()->enviroBathBubble.get();
  ASSERT_GE(foam->childCount(), 10u);
  ContentTutorialController* tutorial = ContentTutorialController::Instance();
  // The product is truncated, not rounded: 12 bubbles give 9.6 and so 9 to pop, 10 give 8.
  EXPECT_EQ(tutorial->bubblesToPop(), static_cast<int>(static_cast<float>(foam->childCount()) * 0.8f));
  // This is a copy of the child list, so the loop stays valid even if popping changes the foam's
  // own children.
  const std::vector<engine::SceneObject*> bubbles = foam->children();
  for (engine::SceneObject* bubble : bubbles) {
    // Only part of the foam has to be popped. Once step 5 is stored the remaining bubbles are left
    // alone.
    if (Step() == 5) break;
    h.StepSeconds(1.0);  // each pops in by itself
    ASSERT_TRUE(h.Tap(bubble)) << bubble->name();
  }
  ASSERT_TRUE(h.RunUntil([] { return Step() == 5; }, 60, "step 5"));
}

// The clothes chest's four taps, three reveals and its close.
void OpenTheClothesChest(harness::GameHarness& h) {
  Tutorial::PopupTutorialClothesChest* chest = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        chest = scenario::ActivePopupAs<Tutorial::PopupTutorialClothesChest>();
        return chest && chest->isOpen();
      },
      600, "the clothes chest"));
  const std::string egg = scenario::PathOf(chest->tapToOpenPanel.get()) + "/ChestTap";
  // The taps are counted exactly here, unlike in SeeTheChestThrough. Together with the three
  // reveals they must end in the summary, which is asserted below.
  for (int tap = 0; tap < Tutorial::PopupTutorialClothesChest::kTaps; ++tap) ASSERT_TRUE(h.Tap(egg));
  const std::string reveal = scenario::PathOf(chest->rewardsPanel.get()) + "/RewardTap";
  for (int tap = 0; tap < 3; ++tap) {
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(reveal));
  }
  ASSERT_TRUE(chest->inSummary());
  h.StepSeconds(1.0);
  engine::Ref<Tutorial::PopupTutorialClothesChest> shown(chest);
  ASSERT_TRUE(h.Tap(scenario::PathOf(chest->summaryPanel.get()) + "/Close"));
  ASSERT_TRUE(h.RunUntil([&] { return !shown || !shown->isOpen(); }, 120, "the clothes chest to close"));
}

// Step 5 is walked in two parts so that a test can look at the shards while the clothes chest is
// up but not yet opened.
void WalkStep5ToTheClothesChest(harness::GameHarness& h) {
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_1"));
  ASSERT_TRUE(h.Tap(At(kBottom, "PlayroomButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_1_a"));
}

void WalkStep5FromTheClothesChest(harness::GameHarness& h) {
  ASSERT_NO_FATAL_FAILURE(OpenTheClothesChest(h));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_2"));
  ASSERT_TRUE(h.Tap(At(kPlayroom, "WardrobeButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_3"));
  auto* wardrobe = UI::Equipment::EquipmentSelectionController::Instance();
  ASSERT_NE(wardrobe, nullptr);
  engine::SceneObject* firstFilter = wardrobe->itemFilters->children().front();
  ASSERT_TRUE(h.Tap(firstFilter));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_4"));
  // Once the text has closed, _object is what the controller points the player at. Taking it from
  // there checks the hint itself: it must be a wardrobe entry, hold a head item and already be
  // centred.
  engine::SceneObject* head = ContentTutorialController::Instance()->_object.get();
  ASSERT_NE(head, nullptr);
  auto* entry = head->GetComponent<UI::Equipment::EquipmentItem>();
  ASSERT_TRUE(entry && entry->item);
  EXPECT_EQ(entry->item->type(), ItemType::HEAD);
  EXPECT_EQ(wardrobe->CenteredEntry(), entry) << "selected";
  ASSERT_TRUE(h.Tap(head));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_5"));
  ASSERT_TRUE(h.Tap(wardrobe->bttnItemBuy.get()));
  // Step 6 is stored by the craft, before the item is worn. The select button further down puts it
  // on, and the probe relies on this order.
  ASSERT_TRUE(h.RunUntil([] { return Step() == 6; }, 30, "step 6 after the craft"));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_5_6"));
  ASSERT_TRUE(h.Tap(wardrobe->bttnItemSelect.get()));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_6_1"));
  // The way back: the last of the screen's button row where it has one.
  engine::SceneObject* row = ui::FindByPath(At(kWardrobe, "Bttns"));
  engine::SceneObject* back = row && row->childCount() > 0 ? row->children().back() : ui::FindByPath(At(kWardrobe, "CloseButton"));
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(h.Tap(back));
  // The wait is for any screen other than the wardrobe; WalkStep6 then finds its arcade button in
  // the playroom.
  ASSERT_TRUE(h.RunUntil([] { return MenuController::Instance()->currentActiveScreenType() != UI::Screens::ScreenType::EQUIPMENT; },
                         120, "the wardrobe to close"));
}

void WalkStep6(harness::GameHarness& h) {
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_6_2"));
  ASSERT_TRUE(h.Tap(At(kPlayroom, "ArcadeButton")));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_6_3"));
  // The tile may not exist yet when the text closes, so the path is looked up anew on each poll.
  ASSERT_TRUE(h.RunUntil([] { return ui::FindByPath(kOrbPlay) != nullptr; }, 60, "the ORB play button"));
  // Two parents up from PlayButton is Minigame2, past Bttns_var1. That tile must have sibling
  // index 0 whatever number its name carries.
  EXPECT_EQ(ui::FindByPath(kOrbPlay)->parent()->parent()->GetSiblingIndex(), 0u) << "the ORB tile comes first";
  ASSERT_TRUE(h.Tap(kOrbPlay));
  ASSERT_TRUE(h.RunUntil([] { return Step() == 7; }, 120, "step 7"));
}

// The process id in the name keeps test processes running side by side out of each other's folder,
// and leftovers under the same name are removed first. The folder outlives a harness, so two
// harnesses given the same options act as two launches of one installation. The test deletes it at
// the end.
harness::GameHarness::Options InFolder(const std::string& name) {
  harness::GameHarness::Options options;
  options.dataDir = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  return options;
}

}  // namespace

TEST(ContentTutorial, ANewPlayerIsLedFromTheEggToTheFirstMinigame) {
  // Declared before the harness, so it already listens during boot and is destroyed after the
  // harness.
  engine::LogCapture log;
  harness::GameHarness h;
  ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
  EXPECT_EQ(PlayerSettings::MainTutorialVariant(), 2) << "the default variant";
  // Added while step 1 is running, so the changes to steps 2 to 7 are recorded, six in all.
  StepProbe* probe = AddProbe();
  MenuController* menu = MenuController::Instance();
  EXPECT_FALSE(menu->_swipeController->enabled());
  for (auto* b : {&menu->energyBttn, &menu->starvationBttn, &menu->hygieneBttn, &menu->moodBttn})
    EXPECT_FALSE((*b)->activeSelf());

  ASSERT_NO_FATAL_FAILURE(WalkStep1(h));
  ASSERT_NO_FATAL_FAILURE(WalkStep2(h));
  // Read between feeding the ice cream and opening the fridge, so the full energy comes from step
  // 2 alone.
  EXPECT_FLOAT_EQ(ActiveDino::dinoData()->energy, 100.0f);
  ASSERT_NO_FATAL_FAILURE(WalkStep3(h));
  ASSERT_NO_FATAL_FAILURE(WalkStep4ToTheFoam(h));
  ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_5"));
  ASSERT_NO_FATAL_FAILURE(PopTheBubbles(h));
  ASSERT_NO_FATAL_FAILURE(WalkStep5ToTheClothesChest(h));
  ASSERT_NO_FATAL_FAILURE(WalkStep5FromTheClothesChest(h));
  EXPECT_TRUE(HeadWorn());
  ASSERT_NO_FATAL_FAILURE(WalkStep6(h));
  h.Step();

  const std::vector<std::string> expected{"1_1", "1_2", "2_1", "2_2", "2_3", "2_4",   "2_5", "3_1", "3_2",
                                          "3_3", "4_1", "4_2", "4_2_a", "4_3", "4_4", "4_5", "5_1", "5_1_a",
                                          "5_2", "5_3", "5_4", "5_5", "5_6", "6_1", "6_2", "6_3"};
  // Comparing whole lists catches a missing, repeated or swapped event, not just an absent one.
  EXPECT_EQ(Events(h), expected);
  ASSERT_EQ(probe->writes.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    // Entry i belongs to step i + 2: the first is step 2, the last, at index 5, step 7.
    const int step = static_cast<int>(i) + 2;
    EXPECT_EQ(probe->writes[i].step, step);
    EXPECT_EQ(probe->writes[i].onDisk, std::to_string(step)) << "flushed with the write";
    // This holds for step 7 as well: it is stored while the home scene is still active, before the
    // minigame loads.
    EXPECT_EQ(probe->writes[i].scene, "MainMenu");
  }
  // Index 4 is step 6 (4 + 2). At that moment the item must be unlocked but not yet worn.
  EXPECT_TRUE(probe->writes[4].headUnlocked && !probe->writes[4].headWorn) << "step 6 between the craft and the wear";
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(log.Contains("[Tutorial] Step " + std::to_string(n) + " finished")) << n;
  ASSERT_TRUE(h.RunUntil([] { return engine::Engine::Get().activeScene().name == "MinigameOrb"; }, 600, "the minigame"));
}

// Quit once step 3 is stored, with food and a chest of the player's own: the
// next launch takes both away again, so chest 39 is the only food, and its
// first event is the fridge step's first. Food the chest gives at the row's
// far end is still within a finger's reach.
TEST(ContentTutorial, ARelaunchAtTheFridgeStartsFromAnEmptyFridge) {
  const harness::GameHarness::Options options = InFolder("contenttut3");
  // Kept outside the two blocks, because leaving the first one destroys its harness, which is the
  // quit.
  size_t before = 0;
  {
    harness::GameHarness h(options);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    ASSERT_NO_FATAL_FAILURE(WalkStep1(h));
    ASSERT_NO_FATAL_FAILURE(WalkStep2(h));
    // Set-up: what a player could own by now, saved as the game quits.
    GameData::equipmentData().GetConsumableFoodData(5).consumableAmount = 4;
    GameData::equipmentData().chestList = {3, 3};
    // The second launch adds to the same analytics file, so this count is also the index of its
    // first event. With 8 events before the quit, events[8] is the one to check.
    before = Events(h).size();
  }
  {
    harness::GameHarness h(options);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(GameData::equipmentData().GetConsumableFoodData(5).consumableAmount, 0);
    EXPECT_TRUE(GameData::equipmentData().chestList.empty());
    // The hint's piece is brought to the centre, where a finger reaches it.
    int lastFood = -1;
    // Runs through the whole table without stopping, so the last food row in table order wins.
    for (const consumable_food_tsv& row : TSV::Data().consumables_food)
      if (row.IsFood()) lastFood = row.food_id;
    ASSERT_NO_FATAL_FAILURE(WalkStep3(h, lastFood));
    const std::vector<std::string> events = Events(h);
    // Makes sure the index below exists. If the relaunch had sent nothing, events[before] would
    // read past the end.
    ASSERT_GT(events.size(), before);
    EXPECT_EQ(events[before], "3_1");
  }
  std::filesystem::remove_all(options.dataDir);
}

// A foam of one bubble asks for none to pop (0.8 truncates to 0): the bath
// step ends as soon as its last text closes. Quit then with step 5 stored
// and shards and hard currency of the player's own: the next launch starts
// the clothes step from start_hard - 5 and no shards, then the chest's 500.
TEST(ContentTutorial, OneBubbleEndsTheBathAndARelaunchAtTheClothesStartsFromNoShards) {
  const harness::GameHarness::Options options = InFolder("contenttut5");
  {
    harness::GameHarness h(options);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    // Set-up: a foam of one bubble.
    engine::SceneObject* foam = EnvironmentController::Instance()->enviroBathBubble.get();
    while (foam->childCount() > 1) engine::DestroyImmediate(foam->children().back());
    // The foam was already cut to one bubble while step 1 is running, well before the bath step
    // counts it.
    ASSERT_NO_FATAL_FAILURE(WalkStep1(h));
    ASSERT_NO_FATAL_FAILURE(WalkStep2(h));
    ASSERT_NO_FATAL_FAILURE(WalkStep3(h));
    ASSERT_NO_FATAL_FAILURE(WalkStep4ToTheFoam(h));
    ASSERT_NO_FATAL_FAILURE(CloseText(h, "tutorial_4_5"));
    // The short limit is the check: no bubble is tapped, so the step has to end almost at once.
    // PopTheBubbles can't be used here, as it demands at least 10 bubbles.
    ASSERT_TRUE(h.RunUntil([] { return Step() == 5; }, 3, "step 5 at once"));
    // Set-up: what a player could own by now, saved as the game quits.
    GameData::equipmentData().GetItemData(kSetTwoHead).shards = 20;
    // A second item gets shards too, so the relaunch is shown to clear the whole item list and not
    // just the head that the step is about.
    GameData::equipmentData().GetItemData(1).shards = 7;
    GameData::accountData().hard = 99;
  }
  {
    harness::GameHarness h(options);
    ASSERT_NO_FATAL_FAILURE(BootToTheTutorial(h));
    EXPECT_EQ(Step(), 5);
    // The 99 set before the quit must be gone: the balance is set anew, not topped up.
    EXPECT_EQ(GameData::accountData().hard, TSV::Data().constants.start_hard - 5);
    for (const ItemData& item : GameData::equipmentData().itemList) EXPECT_EQ(item.shards, 0) << item.ID;
    ASSERT_NO_FATAL_FAILURE(WalkStep5ToTheClothesChest(h));
    ASSERT_TRUE(h.RunUntil([] { return scenario::ActivePopupAs<Tutorial::PopupTutorialClothesChest>() != nullptr; }, 120,
                           "the clothes chest"));
    // The shards must equal the chest's gift exactly. Had the 20 from before the quit survived,
    // the sum would be 20 too high.
    EXPECT_EQ(GameData::equipmentData().GetItemData(kSetTwoHead).shards, Tutorial::PopupTutorialClothesChest::kShards);
    // The chest popup is already up at this point. OpenTheClothesChest still waits until it is
    // open before tapping.
    ASSERT_NO_FATAL_FAILURE(WalkStep5FromTheClothesChest(h));
    EXPECT_TRUE(HeadWorn()) << "crafted with the hard currency left";
  }
  std::filesystem::remove_all(options.dataDir);
}

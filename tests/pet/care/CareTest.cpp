/*
 * Feeds and washes the active dino and works the food shop, over a small table written by hand.
 * The fixture fills the tables, builds their indices, starts the inventory and the dinos, and
 * points the game's hooks at counters and lists that the tests read afterwards. Shop tests also
 * build a food list on a fake carousel, whose page decides which slot the buy and ad buttons refer
 * to. Needs, stock and timers live in the shared game data, so a test sets the values it depends
 * on before acting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "pet/care/ConsumableLists.h"
#include "pet/care/NeedStatisticButton.h"
#include "platform/tween/Tween.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

// Pages set by hand: page p has slot p - 1 in the centre.
using FakeCarousel = TestCarousel<1>;

}  // namespace

// The active dino over hand-made food and bath rows.
class Care : public PetWorld {
 protected:
  Care() : PetWorld({.species = true, .needs = true, .inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    tween::InstallTweens();
    // Each food costs 30 soft, and food 1 alone is offered for an ad. The price and ad tests count
    // on both.
    auto row = [](int id, ConsumableFoodType type, float energy, float starvation, float exp) {
      consumable_food_tsv r;
      r.food_id = id;
      r.food_type = type;
      r.energy_add = energy;
      r.starvation_add = starvation;
      r.experience_add = exp;
      r.food_soft = 30;
      r.food_ad = id == 1;
      return r;
    };
    // The numbers after the type are energy, starvation and experience. Three rows are FOOD and
    // one is ICECREAM, so a list of the first type has three slots, with food 3 in slot 2, and a
    // list of the second type has one.
    tables->consumables_food = {row(0, ConsumableFoodType::FOOD, 0, 20, 5), row(1, ConsumableFoodType::FOOD, 4, 10, 0),
                                row(2, ConsumableFoodType::ICECREAM, 15, 0, 0),
                                row(3, ConsumableFoodType::FOOD, 0, 30, 0)};
    consumable_bath_tsv bath;
    bath.bath_id = 0;
    bath.hygiene_add = 25;
    bath.bath_hard = 2;
    tables->consumables_bath = {bath};
    tables->constants.wc_cooldown = 180;
    tables->constants.wc_hygiene_regen = 50;
    // Rows are looked up by id through the indices, so these are built after the last table change
    // and before anything starts that reads the tables.
    tables->BuildIndices();
    NewGameDinos();
    for (auto& d : GameData::dinoData()) Hatched(d);
    StartInventory();
    StartDinos()->InitActiveHero();
    auto& hooks = pet::Hooks();
    hooks.foodConsumableUsed = [this](int id) { used.push_back(id); };
    hooks.specialOfferTriggerFoodUsed = [this] { ++offers; };
    hooks.animateExpFlyIn = [this](glm::vec3, float amount) { flyIns.push_back(amount); };
    hooks.showPopupNotEnoughCurrency = [this](int amount, CurrencyType currency) {
      popups.push_back({amount, static_cast<int>(currency)});
    };
    hooks.showPopupNoAdVideo = [this] { ++noAd; };
  }
  // Dereferences the lookup directly, so the id must be one of the four rows above.
  const consumable_food_tsv& Food(int id) { return *TSV::Data().consumables_food.Find(id); }

  // A food list of one type, built on its own fake carousel.
  FoodItemList* MakeList(ConsumableFoodType type) {
    // The item templates have to be registered before the list creates its slots from them.
    pet::RegisterConsumableTemplates();
    engine::Engine::Get().BeginBuild();
    auto* root = engine::SceneObject::Create("Fridge");
    auto* carouselObject = engine::SceneObject::Create("ItemView", root);
    carousel = carouselObject->AddComponent<FakeCarousel>();
    auto* listObject = engine::SceneObject::Create("List", carouselObject);
    engine::SceneObject::Create("SpacerStart", listObject);
    engine::SceneObject::Create("SpacerEnd", listObject);
    auto* list = root->AddComponent<FoodItemList>();
    list->foodType = type;
    list->consumableFoodListObject = listObject;
    list->_itemView = carousel;
    // Button 0 belongs to the slot left of the centre, 1 to the centre and 2 to the right.
    for (int i = 0; i < 3; ++i) {
      list->bttnsBuy[static_cast<size_t>(i)] = engine::SceneObject::Create("Buy" + std::to_string(i), root);
      list->bttnsAds[static_cast<size_t>(i)] = engine::SceneObject::Create("Ad" + std::to_string(i), root);
    }
    engine::Engine::Get().EndBuild();
    // The slots are created while the engine runs, not by the wiring above. Without this step a
    // caller would find no slots in the list.
    Step();
    return list;
  }

  std::vector<int> used;
  int offers = 0;
  std::vector<float> flyIns;
  std::vector<std::pair<int, int>> popups;
  int noAd = 0;
  FakeCarousel* carousel = nullptr;
};

TEST_F(Care, FoodRaisesItsNeedsInOrderAndRestartsOnlyTheDropsItServes) {
  DinoData& d = *ActiveDino::dinoData();
  d.starvation = 10;
  d.energy = 50;
  // Kept as text so it can be compared after the clock has moved by 30 seconds. A timer that
  // restarts shows the new time, and one left alone still shows this stamp.
  const std::string energyStamp = d.energyTimer.text();
  *now += TimeSpan::FromSeconds(30);
  // Food 0 adds 20 starvation and no energy, so 10 becomes 30 and only the starvation drop starts
  // over. Its 5 experience gives the single fly-in.
  ActiveDino::UseFoodConsumable(Food(0));
  EXPECT_FLOAT_EQ(d.starvation, 30);
  EXPECT_FLOAT_EQ(d.energy, 50);
  EXPECT_EQ(d.starvationTimer.text(), now->ToString()) << "the next drop a full interval from now";
  EXPECT_EQ(d.energyTimer.text(), energyStamp);
  EXPECT_EQ(used, std::vector<int>{0});
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(flyIns, std::vector<float>{5});
  // Ice cream with energy gain leaves the energy drop where it was.
  ActiveDino::UseFoodConsumable(Food(2));
  // Food 2 adds 15 to the 50 energy.
  EXPECT_FLOAT_EQ(d.energy, 65);
  EXPECT_EQ(d.energyTimer.text(), energyStamp);
  EXPECT_EQ(flyIns.size(), 1u) << "no experience, no fly-in";
}

TEST_F(Care, APieceIsRefusedWithinThreeOfItsMaximum) {
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  ASSERT_EQ(fridge->consumableFoodList.size(), 3u);
  ConsumableFoodSlot* slot = fridge->consumableFoodList[0].get();
  ConsumableFoodItem* piece = slot->foodItem.get();
  EquipmentManager::AddConsumableFood(0, 2);
  DinoData& d = *ActiveDino::dinoData();
  float maximum = ActiveDino::dino()->starvation_max();
  // With 2.5 missing the piece is refused and the stock stays at 2. With exactly 3 missing it is
  // eaten, and the gain of 20 stops at the maximum.
  d.starvation = maximum - 2.5f;
  piece->TryToEat();
  EXPECT_EQ(slot->GetAmount(), 2);
  EXPECT_FLOAT_EQ(d.starvation, maximum - 2.5f);
  d.starvation = maximum - 3;
  piece->TryToEat();
  EXPECT_EQ(slot->GetAmount(), 1);
  EXPECT_EQ(slot->foodAmountText->text, "1");
  EXPECT_FLOAT_EQ(d.starvation, maximum);
}

TEST_F(Care, IceCreamLooksAtEnergyOnly) {
  FoodItemList* machine = MakeList(ConsumableFoodType::ICECREAM);
  ASSERT_EQ(machine->consumableFoodList.size(), 1u);
  EquipmentManager::AddConsumableFood(2, 1);
  DinoData& d = *ActiveDino::dinoData();
  // Starvation is full, which would make a FOOD piece be refused. Ice cream must ignore that and
  // raise energy from 10 to 25.
  d.starvation = ActiveDino::dino()->starvation_max();
  d.energy = 10;
  ConsumableFoodItem* piece = machine->consumableFoodList[0]->foodItem.get();
  EXPECT_FALSE(piece->UsePlate);
  piece->TryToEat();
  EXPECT_FLOAT_EQ(d.energy, 25);
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(2), 0);
  piece->TryToEat();  // no stock: nothing
  EXPECT_FLOAT_EQ(d.energy, 25);
}

TEST_F(Care, TheToiletCoolsDownEvenAtFullHygiene) {
  DinoData& d = *ActiveDino::dinoData();
  // Nothing is left to gain, yet the use still has to start the timer and reach the hook.
  // Otherwise the toilet could be used again at once.
  d.hygiene = ActiveDino::dino()->hygiene_max();
  EXPECT_TRUE(ActiveDino::CanUseWC()) << "an unset timer is ready";
  int wc = 0;
  pet::Hooks().wcUsed = [&] { ++wc; };
  ActiveDino::UseWC();
  EXPECT_TRUE(d.wcTimer.IsInitialized());
  EXPECT_FALSE(ActiveDino::CanUseWC());
  EXPECT_EQ(wc, 1);
}

TEST_F(Care, BuyingWithTooLittleCurrencyAsksForThePopupAndChangesNothing) {
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  pet::Hooks().purchasePossible = [](int, CurrencyType) { return false; };
  int debits = 0;
  pet::Hooks().debitBalance = [&](int, CurrencyType) { ++debits; };
  // Page 1 centres slot 0, and the argument 0 of BttnBuy means the centred slot, so the request is
  // for food 0 at 30 soft.
  carousel->SetPage(1);
  fridge->BttnBuy(0);
  EXPECT_EQ(popups, (std::vector<std::pair<int, int>>{{30, static_cast<int>(CurrencyType::SOFT)}}));
  EXPECT_EQ(fridge->consumableFoodList[0]->GetAmount(), 0);
  EXPECT_EQ(debits, 0);
}

TEST_F(Care, PricesAndAdButtonsFollowTheSlotsOnScreen) {
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  PlayerSettings::SetFreeAdsFoodID();  // food 1 is the only one for an ad
  carousel->SetPage(1);                // slot 0 in the centre, no slot on the left
  EXPECT_FALSE(fridge->bttnsAds[0]->activeSelf());
  EXPECT_FALSE(fridge->bttnsAds[1]->activeSelf());
  // The right-hand button faces slot 1, which holds food 1, the one food with an ad.
  EXPECT_TRUE(fridge->bttnsAds[2]->activeSelf());
  fridge->TooglePrices();
  // Prices are on now, but the left position has no slot behind it, so its button stays off. The
  // ad button gives way while the prices show.
  EXPECT_FALSE(fridge->bttnsBuy[0]->activeSelf());
  EXPECT_TRUE(fridge->bttnsBuy[1]->activeSelf());
  EXPECT_TRUE(fridge->bttnsBuy[2]->activeSelf());
  EXPECT_FALSE(fridge->bttnsAds[2]->activeSelf());
  fridge->TooglePrices();
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(fridge->bttnsBuy[i]->activeSelf());
}

TEST_F(Care, AnAdClaimWithoutAReadyAdOpensTheNoAdPopup) {
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  carousel->SetPage(2);
  // No ad is ready yet, so the claim ends in the popup and must not leave a slot remembered.
  fridge->BttnClaimAds(0);
  EXPECT_EQ(noAd, 1);
  EXPECT_EQ(fridge->_selectedFoodID, -1);
  // With an ad: the reward adds one piece of the remembered slot.
  std::function<void()> reward;
  pet::Hooks().isItemClaimAdReady = [] { return true; };
  // Holds the reward back instead of running it, as a real ad would pay out later. The test can
  // then look at the remembered slot between the claim and the payout.
  pet::Hooks().tryShowItemClaimAd = [&](std::function<void()> onReward) { reward = std::move(onReward); };
  fridge->BttnClaimAds(0);
  ASSERT_TRUE(reward);
  EXPECT_EQ(fridge->_selectedFoodID, 1);
  reward();
  EXPECT_EQ(fridge->consumableFoodList[1]->GetAmount(), 1);
  EXPECT_EQ(fridge->_selectedFoodID, -1);
  reward();  // a second reward for the same ad finds nothing remembered
  EXPECT_EQ(fridge->consumableFoodList[1]->GetAmount(), 1);
}

TEST_F(Care, SlotsOrderByStockThenEffectThenId) {
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  auto& s = fridge->consumableFoodList;
  // Slot 2 holds food 3 with 30 starvation and slot 0 holds food 0 with 20. A negative result
  // means that the left side comes first.
  EXPECT_LT(s[2]->CompareTo(*s[0]), 0) << "30 before 20 without stock";
  // Food 1 has the weakest effect of the three, 10, so it can come first only because of its
  // stock.
  EquipmentManager::AddConsumableFood(1, 1);
  EXPECT_LT(s[1]->CompareTo(*s[2]), 0) << "stock first";
  EXPECT_EQ(s[0]->CompareTo(*s[0]), 0);
}

TEST_F(Care, AnUnknownPictureShowsNothingWithOneLogLine) {
  // The registry has no pictures here: every food id is past its list.
  engine::LogCapture log;
  // The capture is already running here because the pictures are looked up while the slots are
  // being built.
  FoodItemList* fridge = MakeList(ConsumableFoodType::FOOD);
  EXPECT_EQ(fridge->consumableFoodList[0]->foodItem->foodImage->sprite, "");
  EXPECT_TRUE(log.ContainsSubstring("[GameAssets] foodSpriteList has no entry 0"));
  log.Clear();
  // One id lies past the end and one below zero. Both must be caught before the list is indexed,
  // and each getter logs the name of its own list.
  EXPECT_EQ(GameAssets::GetBathSprite(99), "");
  EXPECT_EQ(GameAssets::GetBathBubbleSprite(-1), "");
  EXPECT_EQ(log.Count("[GameAssets] bathSpriteList has no entry 99"), 1u);
  EXPECT_EQ(log.Count("[GameAssets] bubbleSpriteList has no entry -1"), 1u);
}

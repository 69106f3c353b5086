// Items on the track: the spawn roll, the pick-up through the hero's box, the
// power-ups, the flight's lane, and the coin magnets.
#include <memory>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/subway/Items.h"
#include "platform/scene3d/ParticleSystem.h"
#include "tests/minigames/subway/RunnerFixture.h"

namespace runnertest {
namespace {

// Adds what items need to the runner world: a small table with known scores and durations, the
// power-up flags switched off, and the sky's pool of items. The hero is not in play until a test
// calls Play or sets the state, so a test can choose the state in which an item rolls.
class RunnerItems : public RunnerWorld {
 protected:
  HighItemsController* sky = nullptr;
  void SetUp() override {
    RunnerWorld::SetUp();
    DataTSV t;
    t.minigame_subway_core.score_coin = 3;
    t.minigame_subway_core.magnet_duration = {5};
    t.minigame_subway_core.x2_duration = {5};
    t.minigame_subway_core.shoes_duration = {5};
    TSV::SetData(std::make_shared<const DataTSV>(t));
    // Score, multiplier and flags are static and would carry over from one test to the next, so
    // each test starts by setting them.
    M::scorePlayer = 0.0f;
    M::xPointPlayer = 1;
    M::x2Active = M::magnetActive = M::shoesActive = M::jetpackActive = M::jumperActive = false;
    sky = engine::SceneObject::Create("Pool", world)->AddComponent<HighItemsController>();
  }
  // An item as the segments carry it: a trigger with one visual child.
  ItemInformation* Item(TypeItems kind, glm::vec3 at, bool high = false) {
    engine::SceneObject* o = engine::SceneObject::Create("Item", world);
    o->layer = scene3d::LayerMask::NameToLayer(kLayerItem);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<physics::BoxCollider>();
    // As a trigger the item reports contact without blocking, so the hero runs through it.
    c->isTrigger = true;
    // The visuals are a separate child, so an item can be active while nothing of it is seen.
    // VisualsShown tells the two apart.
    engine::SceneObject::Create("Visual", o);
    auto* info = o->AddComponent<ItemInformation>();
    info->typeItem = kind;
    info->heightItem = high;
    return info;
  }
};

struct RollCase {
  const char* what;
  StatusGame state;
  float z;
  bool jetpack;
  bool shown;          // the item object stays
  bool visualsOut;     // after a step its visuals are out
};

class RunnerItemsRoll : public RunnerItems, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RunnerItemsRoll, ShowsOrHidesByStateDistanceAndFlight) {
  const RollCase& c = GetParam();
  // State and flight are set before CallStart, because the roll reads them when the item starts.
  M::statusGame = c.state;
  M::jetpackActive = c.jetpack;
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, c.z});
  coin->CallStart();
  Step(3);
  EXPECT_EQ(coin->gameObject().activeSelf(), c.shown);
  // A hidden item has no visuals to ask about, so the last column matters for the rows that stay.
  if (c.shown) {
    EXPECT_EQ(coin->VisualsShown(), c.visualsOut);
  }
}

// In play, 40 ahead is near enough to show, while at 80 the object stays active with its visuals
// off, waiting to come nearer. The menu row is nearer still and is hidden all the same, so there
// the state decides and not the distance.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerItemsRoll,
    ::testing::Values(RollCase{"coin 10 ahead in menu stays hidden", StatusGame::menu, 10.0f, false, false, false},
                      RollCase{"coin 40 ahead in play shows", StatusGame::play, 40.0f, false, true, true},
                      RollCase{"coin 80 ahead waits", StatusGame::play, 80.0f, false, true, false},
                      RollCase{"jetpack flight hides ground coin", StatusGame::play, 40.0f, true, false, false}),
    CaseName<RollCase>);

// Jetpack items: never met on the ground; one laid in the sky during a
// trampoline flight stays, so a jetpack flight can be had.
struct JetpackCase {
  const char* what;
  bool high, trampoline, shown;
};
class RunnerItemsJetpack : public RunnerItems, public ::testing::WithParamInterface<JetpackCase> {};
// No frame is stepped: the decision is made within CallStart. Both conditions are needed, and the
// four rows run through every combination of them.
TEST_P(RunnerItemsJetpack, StaysOnlyInTheSkyDuringATrampolineFlight) {
  const JetpackCase& c = GetParam();
  M::statusGame = StatusGame::play;
  M::jumperActive = c.trampoline;
  ItemInformation* jetpack = Item(TypeItems::jetpack, {0, c.high ? 27.0f : 1.0f, 40}, c.high);
  jetpack->CallStart();
  EXPECT_EQ(jetpack->gameObject().activeSelf(), c.shown);
  M::jumperActive = false;
}
INSTANTIATE_TEST_SUITE_P(Cases, RunnerItemsJetpack,
                         ::testing::Values(JetpackCase{"on the ground", false, false, false},
                                           JetpackCase{"on the ground during a flight", false, true, false},
                                           JetpackCase{"in the sky without a flight", true, false, false},
                                           JetpackCase{"in the sky during a trampoline flight", true, true, true}),
                         CaseName<JetpackCase>);

TEST_F(RunnerItems, ACoinFortyAheadSparklesAtLowEffectLevel) {
  engine::SceneObject* sparkle = engine::SceneObject::Create("Sparkle", world);
  // Stopped at first, so that a playing effect at the end must have been started by the coin.
  sparkle->AddComponent<scene3d::ParticleSystem>()->Stop();
  sky->listParCoins.emplace_back(sparkle);
  M::statusGame = StatusGame::play;
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 40});
  coin->CallStart();
  Step(3);
  // The sparkle is taken from the pool's list and hung under the coin, away from the world it was
  // created in.
  EXPECT_EQ(sparkle->parent(), &coin->gameObject());
  EXPECT_TRUE(sparkle->GetComponent<scene3d::ParticleSystem>()->isPlaying());
}

TEST_F(RunnerItems, APassedItemIsHiddenTenBehind) {
  M::statusGame = StatusGame::play;
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 40});
  coin->CallStart();
  coin->transform().SetPosition({0, 1, -9.5f});
  Step(1);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  // The limit itself counts as passed: at -9.5 the coin is still there, at exactly -10 it goes.
  coin->transform().SetPosition({0, 1, -10.0f});
  Step(1);
  EXPECT_FALSE(coin->gameObject().activeSelf());
}

// The coin is worth 3 in the table, and the score must be 3 and not 6 although the multiplier is 2
// and x2 is on. Pick-up happens through the trigger contact, as the test does not call PickUpItem.
TEST_F(RunnerItems, CoinsScoreUnmultipliedThroughTheHerosBox) {
  Ground();
  Play();
  M::xPointPlayer = 2;
  M::x2Active = true;
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 30});
  coin->CallStart();
  Step(3);
  // A coin with hidden visuals is not picked up, so it has to be seen before it is moved into the
  // hero.
  ASSERT_TRUE(coin->VisualsShown());
  coin->transform().SetPosition(HeroAt() + glm::vec3(0, 0.5f, 0));
  Step(2);
  EXPECT_EQ(M::scorePlayer, 3.0f);
  EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(RunnerItems, ACoinWithItsVisualsHiddenIsIgnored) {
  Ground();
  Play();
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 80});
  coin->CallStart();  // waits: too far to show
  hero->PickUpItem(coin->gameObject());  // direct: the contact itself is not the rule here
  EXPECT_EQ(M::scorePlayer, 0.0f);
  EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST_F(RunnerItems, PowerUpsSwitchOnAndShieldAddsStock) {
  Ground();
  Play();
  GameData::minigameData().subway_shield = 3;
  hero->RunFunctionItem(TypeItems::shield, 0.0f);
  EXPECT_EQ(GameData::minigameData().subway_shield, 4);
  hero->RunFunctionItem(TypeItems::x2, 0.0f);
  // Taking x2 twice must not stack: the multiplier stays at 2, and a single removal brings it back
  // to 1.
  hero->RunFunctionItem(TypeItems::x2, 0.0f);
  EXPECT_EQ(M::xPointPlayer, 2);
  hero->RemoveX2Item();
  EXPECT_EQ(M::xPointPlayer, 1);
  hero->RunFunctionItem(TypeItems::shoes, 0.0f);
  EXPECT_TRUE(M::shoesActive);
  hero->RunFunctionItem(TypeItems::magnet, 0.0f);
  EXPECT_TRUE(M::magnetActive);
}

TEST_F(RunnerItems, PickUpOutsidePlayIsIgnored) {
  M::statusGame = StatusGame::menu;
  // The item is not started, so no roll can hide it first, and the menu state is what keeps the
  // stock at 0.
  ItemInformation* shield = Item(TypeItems::shield, {0, 1, 40});
  GameData::minigameData().subway_shield = 0;
  hero->PickUpItem(shield->gameObject());
  EXPECT_EQ(GameData::minigameData().subway_shield, 0);
}

struct LaneCase {
  const char* what;
  float x;
  int lane;
};
class RunnerItemsLane : public RunnerItems, public ::testing::WithParamInterface<LaneCase> {};
// The lane changes between 1.4 and 1.6 units from the middle, on both sides alike. The hero is put
// at the lane's x at once, with no step and no gliding, so the comparison can be exact.
TEST_P(RunnerItemsLane, TheFlightTakesTheItemsLane) {
  hero->SetLaneFollowItem(GetParam().x);
  EXPECT_EQ(hero->numberLaneNew, GetParam().lane);
  EXPECT_EQ(HeroAt().x, GetParam().lane * hero->moveLeftRight);
}
INSTANTIATE_TEST_SUITE_P(Cases, RunnerItemsLane,
                         ::testing::Values(LaneCase{"minus 1 4 stays middle", -1.4f, 0},
                                           LaneCase{"minus 1 6 goes left", -1.6f, -1},
                                           LaneCase{"1 6 goes right", 1.6f, 1}),
                         CaseName<LaneCase>);

TEST_F(RunnerItems, TrampolineFlightSpeedsTheTrackAndEnds) {
  Ground();
  Play();
  // The second argument is the item's x: 5 is where lane 1 lies, and the flight takes the hero
  // there.
  hero->RunFunctionItem(TypeItems::trampoline, 5.0f);
  EXPECT_TRUE(M::jumperActive);
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 1.5f);
  EXPECT_EQ(hero->numberLaneNew, 1);
  // Outlasts the whole flight, so the checks below see the state after it: flag cleared and track
  // back at its normal speed.
  StepSeconds(40);
  EXPECT_FALSE(M::jumperActive);
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 1.0f);
}

TEST_F(RunnerItems, MagnetPullsShownCoinsInRangeAndScoresOnArrival) {
  Ground();
  Play();
  engine::SceneObject* magnet = engine::SceneObject::Create("Magnet", world);
  magnet->transform().SetPosition(HeroAt());
  magnet->AddComponent<MagnetController>()->speedMove = 0.5f;
  ItemInformation* near = Item(TypeItems::coin, {0, 1, 8});
  // Both coins are close enough to be shown, so the magnet's reach alone separates 8 from 14.
  ItemInformation* far = Item(TypeItems::coin, {0, 1, 14});
  near->CallStart();
  far->CallStart();
  Step(12);
  // A pulled coin is known by the MoveToMagnet component that the magnet adds to it.
  EXPECT_TRUE(near->GetComponent<MoveToMagnet>());
  EXPECT_FALSE(far->GetComponent<MoveToMagnet>());
  Step(40);
  EXPECT_FALSE(near->gameObject().activeSelf());
  // The coin ends its way at the hero, where his box could take it too. Scoring by both routes
  // would give 6.
  EXPECT_EQ(M::scorePlayer, 3.0f) << "only the arrival scores, not a pick-up too";
}

TEST_F(RunnerItems, APulledCoinWhoseMagnetGoesIsHiddenWithoutScore) {
  M::statusGame = StatusGame::play;
  engine::SceneObject* magnet = engine::SceneObject::Create("Magnet", world);
  magnet->transform().SetPosition({0, 1, 0});
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 8});
  coin->CallStart();
  Step(1);
  // The pull is started by hand, without a MagnetController, so the test can remove the target
  // while the coin is on its way.
  coin->gameObject().AddComponent<MoveToMagnet>()->Begin(magnet, 0.05f, 0.1f);  // set-up
  Step(2);
  engine::Destroy(magnet);
  Step(3);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(coin->gameObject().parent(), world) << "back under its former parent";
  EXPECT_EQ(M::scorePlayer, 0.0f);
}

struct KindCase {
  const char* what;
  TypeMagnet kind;
  bool magnetOn, shoesOn;
  float coinX, coinZ;
  bool pulled;
};
class RunnerItemsMagnetKind : public RunnerItems, public ::testing::WithParamInterface<KindCase> {};
// The coin starts at z = 5, where it is shown, and is then moved to the row's place. Scan is
// called directly right after, so no frame passes in which the coin could move or be hidden before
// it is judged.
TEST_P(RunnerItemsMagnetKind, FiltersByKindAndLane) {
  const KindCase& c = GetParam();
  M::statusGame = StatusGame::play;
  M::magnetActive = c.magnetOn;
  M::shoesActive = c.shoesOn;
  engine::SceneObject* magnet = engine::SceneObject::Create("Board", world);
  auto* mc = magnet->AddComponent<MagnetController>();
  mc->typeMagnet = c.kind;
  ItemInformation* coin = Item(TypeItems::coin, {0, 1, 5});
  coin->CallStart();
  Step(3);
  ASSERT_TRUE(coin->VisualsShown());
  hero->transform().SetPosition({0, 2, 0});
  coin->transform().SetPosition({c.coinX, 1, c.coinZ});
  mc->Scan();
  EXPECT_EQ(coin->GetComponent<MoveToMagnet>() != nullptr, c.pulled);
}
// The sneaker wants a coin the hero has passed, in his own lane: 0.2 to the side is taken, 1.0 is
// not, and neither is one 2 ahead. It needs the shoes to be on, whereas the board pulls with both
// power-ups off and rests while the shoes are on.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerItemsMagnetKind,
    ::testing::Values(KindCase{"magnet pulls ahead", TypeMagnet::magnet, true, false, 3.0f, 4.0f, true},
                      KindCase{"sneaker pulls passed coin in lane", TypeMagnet::sneaker, false, true, 0.2f, -1.0f, true},
                      KindCase{"sneaker skips coin ahead", TypeMagnet::sneaker, false, true, 0.0f, 2.0f, false},
                      KindCase{"sneaker skips other lane", TypeMagnet::sneaker, false, true, 1.0f, -1.0f, false},
                      KindCase{"sneaker idle under magnet", TypeMagnet::sneaker, true, false, 0.0f, -1.0f, false},
                      KindCase{"board idle under shoes", TypeMagnet::hoverboard, false, true, 0.0f, -1.0f, false},
                      KindCase{"board pulls passed coin", TypeMagnet::hoverboard, false, false, 0.0f, -1.0f, true}),
    CaseName<KindCase>);

TEST_F(RunnerItems, TheSkyTrailLaysCoinsFiveApartAtHeightAndVanishesAfterTheFlight) {
  std::vector<ItemInformation*> coins;
  for (int i = 0; i < 40; ++i) {
    ItemInformation* c = Item(TypeItems::coin, {0, 0, 0}, true);
    // The pool's coins start switched off, so an active one is a coin the trail has laid.
    c->gameObject().SetActive(false);
    sky->listCoins.emplace_back(&c->gameObject());
    coins.push_back(c);
  }
  M::statusGame = StatusGame::play;
  M::jumperActive = true;
  Step(3);
  auto shown = [&] {
    std::vector<ItemInformation*> out;
    for (auto* c : coins)
      if (c->gameObject().activeSelf()) out.push_back(c);
    return out;
  };
  // Must hold before the next line reads the first element. One coin is out at the start, 50 ahead
  // at the flight's height.
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->transform().position(), glm::vec3(0, 27, 50));
  // No track here to carry them: the test moves the trail by hand.
  for (int i = 0; i < 30; ++i) {
    // Each round brings the trail 5 nearer, the distance between two coins, which makes room for
    // another. Thirty rounds cover 150 units, so the pool of 40 is enough.
    for (auto* c : shown()) c->transform().SetPosition(c->transform().position() - glm::vec3(0, 0, 5));
    Step(2);
  }
  bool sideOrHalf = false;
  for (auto* c : shown()) {
    EXPECT_EQ(c->transform().position().y, 27.0f);
    // A coin off the middle line shows that the trail has turned toward another lane.
    if (c->transform().position().x != 0.0f) sideOrHalf = true;
  }
  EXPECT_TRUE(sideOrHalf) << "the run's total (at most 29) changed the lane";
  // Ending the flight must clear the whole trail within three frames, including the coins still
  // ahead of the hero.
  M::jumperActive = false;
  Step(3);
  EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace runnertest

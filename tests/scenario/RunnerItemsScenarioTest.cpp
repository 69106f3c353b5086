// The runner's items as a player meets them: from the arcade tile into runs
// on sequences made for the case, swiping into the lanes where coins and
// power-ups lie, through a trampoline flight and a gate, and home again.
// Every item of the case's segments is set to show (its roll is the unit
// tests' business), so the track is the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/Items.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/PageMainGame.h"
#include "minigames/subway/Terrain.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace Minigame_Subway;
using M = MinigameManager;
using engine::Engine;
using engine::SceneObject;

constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";
constexpr const char* kPlayArea = "MinigameCanvas/GameplayPanel/RunnerPanel/PlayArea";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

HeroController& Hero() { return *HeroController::Instance(); }
glm::vec3 HeroAt() { return Hero().transform().position(); }
int CoinScore() { return TSV::Data().minigame_subway_core.score_coin; }

// The items of that kind in the shown segments, rolled and not yet taken.
std::vector<ItemInformation*> ShownItems(TypeItems kind) {
  std::vector<ItemInformation*> out;
  if (TerrainController* track = TerrainController::Instance())
    for (auto& seg : track->listShowTerrain)
      if (seg)
        for (auto* item : seg->gameObject().GetComponentsInChildren<ItemInformation>())
          if (item->typeItem == kind && item->startNow) out.push_back(item);
  return out;
}

// The nearest one ahead of the hero.
ItemInformation* NextItem(TypeItems kind) {
  ItemInformation* best = nullptr;
  for (ItemInformation* item : ShownItems(kind)) {
    const float z = item->transform().position().z;
    if (z > 0.5f && (!best || z < best->transform().position().z)) best = item;
  }
  return best;
}

int LaneOf(float x) { return x < -2.5f ? -1 : (x > 2.5f ? 1 : 0); }

// Every "Magnet" model the hero holds.
int MagnetModels(SceneObject& o) {
  int n = 0;
  for (SceneObject* c : o.children()) n += (c->name() == "Magnet" && !c->isDestroying()) + MagnetModels(*c);
  return n;
}

class RunnerItemsScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;

  // The track's memory of where a run ended outlives the scene: the case's
  // short sequences must not place the next test's run.
  void TearDown() override {
    M::indexTypeTerrain = M::indexRunTerrain = 0;
    M::pointRunTerrain = M::pointHeroTerrain = 0.0f;
    M::listCodeTerrain.clear();
  }

  void SetUp() override {
    scenario::BootToLeagues(h);
  }

  // From the home screen through the arcade tile to a run in play on `sequence`.
  void EnterAndStart(const std::vector<std::string>& sequence) {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 0));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameSubway") && M::Instance(); }, 600, "the runner scene"));
    engine::Random::InitState(20261230);
    // Set-up: the pool is built from the case's sequence, every item shown
    // and no segment swapped for an alternative.
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance();
    ASSERT_NE(pool, nullptr);
    pool->listSceneTerrain = {{sequence}};
    pool->CallStart();
    ASSERT_TRUE(h.RunUntil([&] { return pool->GetPercent() >= 1.0f; }, 600, "the pool built"));
    for (auto& list : pool->listUseTerrain)
      for (auto& seg : list.listTerrain)
        if (TerrainInformation* t = seg.get()) {
          t->percentRan = 0;
          for (auto* item : t->gameObject().GetComponentsInChildren<ItemInformation>(true)) item->percentShow = 100;
        }
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::play; }, 300, "play"));
  }

  void Swipe(glm::vec2 delta) { ASSERT_TRUE(h.Drag(kPlayArea, delta, 0.1)); }
  void ToLane(int lane) {
    for (int tries = 0; tries < 4 && Hero().numberLaneOld != lane; ++tries) {
      Swipe({Hero().numberLaneOld < lane ? 300.0f : -300.0f, 0.0f});
      h.StepSeconds(0.3);
    }
    ASSERT_EQ(Hero().numberLaneOld, lane);
  }
  // Waits until the next item of that kind is `within` ahead and moves into its lane.
  ItemInformation* Meet(TypeItems kind, float within) {
    ItemInformation* item = nullptr;
    EXPECT_TRUE(h.RunUntil(
        [&] {
          item = NextItem(kind);
          return item && item->transform().position().z < within;
        },
        1800, "the item ahead"));
    if (item) ToLane(LaneOf(item->transform().position().x));
    return item;
  }
  bool Taken(ItemInformation* item) {
    return h.RunUntil([&] { return !item->gameObject().activeSelf() || item->transform().position().z < -1.0f; },
                      300, "the item reached") &&
           !item->gameObject().activeSelf();
  }

  // Steps frame by frame; each frame's score gain must be the track's
  // distance times the multiplier plus `score_coin` for each coin taken by
  // the hero or brought by a magnet in that frame.
  struct CoinTally {
    int taken = 0, pulled = 0, frames = 0, wrong = 0;
    // The farthest a coin was from the magnet when first seen pulled.
    float farthestPull = 0.0f;
  };
  std::set<SceneObject*> pulls_;
  CoinTally WatchCoins(const std::function<bool()>& until, int maxFrames) {
    CoinTally tally;
    struct Seen {
      engine::Ref<SceneObject> coin;
      bool pulled;
    };
    for (int i = 0; i < maxFrames && !until(); ++i) {
      std::vector<Seen> seen;
      const glm::vec3 hero = HeroAt();
      // A pulled coin leaves its segment for the world root.
      for (MoveToMagnet* pull : engine::FindObjectsOfType<MoveToMagnet>()) {
        seen.push_back({&pull->gameObject(), true});
        if (SceneObject* magnet = pull->myMagnet.get(); magnet && pulls_.insert(&pull->gameObject()).second)
          tally.farthestPull = std::max(tally.farthestPull, glm::distance(pull->transform().position(),
                                                                           magnet->transform().position()));
      }
      auto look = [&](ItemInformation* c) {
        if (!c->gameObject().activeInHierarchy() || !c->startNow || c->checkShowItems || !c->VisualsShown()) return;
        if (c->GetComponent<MoveToMagnet>()) return;
        // A sky coin rides a segment: it is met twice.
        for (const Seen& s : seen)
          if (s.coin.get() == &c->gameObject()) return;
        if (glm::distance(c->transform().position(), hero) < 3.5f) seen.push_back({&c->gameObject(), false});
      };
      for (ItemInformation* c : ShownItems(TypeItems::coin)) look(c);
      if (HighItemsController* sky = HighItemsController::Instance())
        for (auto& ref : sky->listCoins)
          if (SceneObject* o = ref.get())
            if (auto* c = o->GetComponent<ItemInformation>()) look(c);
      const float before = M::scorePlayer;
      h.Step();
      if (M::statusGame != StatusGame::play) break;
      SceneObject* magnet = MinigameManager::GetChildSceneObject(&Hero().gameObject(), "Magnet");
      const bool magnetHeld = magnet && !magnet->isDestroying();
      int taken = 0, pulled = 0;
      for (const Seen& s : seen) {
        SceneObject* o = s.coin.get();
        if (!o || o->activeSelf()) continue;
        if (!s.pulled)
          ++taken;
        else if (magnetHeld)
          ++pulled;
      }
      const float distance = TerrainController::Instance()->lastDistance * float(M::xPointPlayer);
      const float expect = distance + float((taken + pulled) * CoinScore());
      if (std::fabs((M::scorePlayer - before) - expect) > 2e-3f) {
        if (tally.wrong++ < 3)
          ADD_FAILURE() << "a frame gained " << M::scorePlayer - before << ", expected " << expect << " ("
                        << taken << " taken, " << pulled << " pulled, x" << M::xPointPlayer << ")";
      }
      tally.taken += taken;
      tally.pulled += pulled;
      ++tally.frames;
    }
    return tally;
  }

  // The run ends by doing nothing: the game over, its Continue, the summary, home.
  void LoseAndGoHome() {
    ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 3600, "the last death"));
    ASSERT_TRUE(h.RunUntil([] { return Shows("MinigameCanvas/GameoverPanel"); }, 200, "the game over"));
    auto* over = ui::FindByPath("MinigameCanvas/GameoverPanel")->GetComponent<Minigame::MinigameGameoverPanel>();
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return over->continueClickable(); }, 400, "Continue unlocked"));
    ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
    ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
    ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  }
};

}  // namespace

TEST_F(RunnerItemsScenario, CoinsPowerUpsShieldShoesAndTheTunnelOnTheGround) {
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  GameData::minigameData().subway_shield = 2;
  // What lies within 30 while the menu shows stays hidden: the first
  // segment and the near half of the second.
  EnterAndStart({"A00", "A00", "A00", "A00", "E00", "D00", "A00", "S00", "A00", "C00", "A00", "T00", "A00", "B00", "A00"});

  // The middle lane's coins, one score_coin each beside the distance.
  CoinTally plain = WatchCoins([] { return false; }, 150);
  EXPECT_GE(plain.taken, 2);
  EXPECT_EQ(plain.wrong, 0);

  // The magnet in the left lane: its model in the hero's hand pulls the
  // middle lane's coins (5 across) and scores each on arrival.
  ItemInformation* magnet = Meet(TypeItems::magnet, 9.0f);
  ASSERT_NE(magnet, nullptr);
  ASSERT_TRUE(Taken(magnet));
  EXPECT_TRUE(M::magnetActive);
  EXPECT_EQ(MagnetModels(Hero().gameObject()), 1);
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel/RunnerPanel/MagnetBox"));
  CoinTally pulled = WatchCoins(
      [] {
        ItemInformation* next = NextItem(TypeItems::magnet);
        return next && next->transform().position().z < 4.0f;
      },
      600);
  EXPECT_GE(pulled.pulled, 2) << "the middle lane's coins came to the magnet";
  // Seen a frame after the pull began: on top of the radius, a physics step
  // of the pull and a frame of the hand's own move.
  EXPECT_GT(pulled.farthestPull, 4.0f);
  EXPECT_LE(pulled.farthestPull, 11.0f);
  EXPECT_EQ(pulled.wrong, 0);

  // A second magnet: no second model, and the box counts from full again.
  ui::Image* icon = ui::FindByPath("MinigameCanvas/GameplayPanel/RunnerPanel/MagnetBox/Icon")->GetComponent<ui::Image>();
  const float drained = icon->fillAmount;
  EXPECT_LT(drained, 0.9f);
  ItemInformation* second = Meet(TypeItems::magnet, 9.0f);
  ASSERT_TRUE(Taken(second));
  h.Step(2);
  EXPECT_EQ(MagnetModels(Hero().gameObject()), 1);
  EXPECT_GT(icon->fillAmount, 0.95f) << "restarted from " << drained;

  // x2 in the left lane of the open segment, then the train segment's left
  // coins: the distance counts twice, each coin still once.
  ItemInformation* x2 = Meet(TypeItems::x2, 9.0f);
  ASSERT_TRUE(Taken(x2));
  EXPECT_EQ(M::xPointPlayer, 2);
  CoinTally doubled = WatchCoins([] { return NextItem(TypeItems::shield) != nullptr &&
                                             NextItem(TypeItems::shield)->transform().position().z < 12.0f; },
                                 900);
  EXPECT_GE(doubled.taken + doubled.pulled, 3);
  EXPECT_EQ(doubled.wrong, 0);

  // A shield: one more in the saved stock at once.
  ItemInformation* shield = Meet(TypeItems::shield, 9.0f);
  ASSERT_TRUE(Taken(shield));
  EXPECT_EQ(GameData::minigameData().subway_shield, 3);

  // The shoes in the right lane: a jump 7 high in the open.
  ItemInformation* shoes = Meet(TypeItems::shoes, 25.0f);
  ASSERT_TRUE(Taken(shoes));
  EXPECT_TRUE(M::shoesActive);
  h.StepSeconds(0.2);
  const float ground = HeroAt().y;
  Swipe({0, 300});
  EXPECT_NEAR(Hero().maxHeightJump - ground, Hero().jumpPowerHeight, 0.05f);
  ASSERT_TRUE(h.RunUntil([&] { return !Hero().mesStartJump && HeroAt().y < ground + 0.2f; }, 300, "the landing"))
      << "y " << HeroAt().y << " x " << HeroAt().x << " ground " << ground << " state " << int(M::statusGame) << " jump "
      << Hero().mesStartJump;
  ASSERT_TRUE(h.RunUntil([] { return NextItem(TypeItems::startTunner) != nullptr; }, 900, "the tunnel ahead"));
  ToLane(0);

  // The tunnel: its mouth's marker closes the sky; under the low roof the
  // shoes jump only the normal height.
  ItemInformation* start = NextItem(TypeItems::startTunner);
  ASSERT_TRUE(h.RunUntil([&] { return start->transform().position().z < 3.0f; }, 900, "the tunnel's mouth"));
  EXPECT_TRUE(M::allowUseHoverbike);
  ASSERT_TRUE(h.RunUntil([] { return !M::allowUseHoverbike; }, 30, "the marker passed"));
  ASSERT_TRUE(M::shoesActive);
  const float floor = HeroAt().y;
  Swipe({0, 300});
  EXPECT_NEAR(Hero().maxHeightJump - floor, Hero().jumpNormalHeight, 0.05f);
  ASSERT_TRUE(h.RunUntil([&] { return !Hero().mesStartJump && HeroAt().y < floor + 0.2f; }, 300, "the landing"));

  // Doing nothing under the roof: the low barrier ends the life; a paid
  // revive clears the way but keeps the tunnel's end marker.
  ItemInformation* end = NextItem(TypeItems::endTunner);
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 600, "the death in the tunnel"));
  ASSERT_TRUE(h.RunUntil([] { return Shows("MinigameCanvas/GameoverPanel"); }, 200, "the game over"));
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  EXPECT_EQ(M::statusGame, StatusGame::play);
  EXPECT_TRUE(end->gameObject().activeSelf() && end->startNow) << "the marker stays through the revive";
  EXPECT_FALSE(M::allowUseHoverbike);
  ASSERT_TRUE(h.RunUntil([&] { return end->transform().position().z < -1.0f; }, 600, "the tunnel's end"));
  EXPECT_TRUE(M::allowUseHoverbike);

  EXPECT_EQ(GameData::minigameData().subway_shield, 3) << "live before the end";
  LoseAndGoHome();
  EXPECT_EQ(GameData::minigameData().subway_shield, 3) << "live at home";
  // The home's early save.
  EXPECT_TRUE(h.RunUntil([&] { return h.ReadSaveJson()["minigameData"]["subway_shield"] == 3; }, 900,
                         "the shield taken in the saved stock"));
}

TEST_F(RunnerItemsScenario, ATrampolineFlightLaysTheSkyTrailAndAGateTurnsTheCameraAndComesBack) {
  // The gate stands past where the flight lands.
  EnterAndStart({"A00", "A00", "B00", "A00", "A00", "A00", "A00", "A00", "A00", "A00", "G00", "A00", "A00"});

  // The trampoline in the left lane of the third segment.
  ItemInformation* trampoline = Meet(TypeItems::trampoline, 12.0f);
  ASSERT_NE(trampoline, nullptr);
  const float slow = TerrainController::Instance()->lastDistance;
  ASSERT_TRUE(h.RunUntil([] { return M::jumperActive; }, 300, "the flight"));
  EXPECT_TRUE(trampoline->gameObject().activeSelf()) << "a trampoline stays where it stands";
  EXPECT_EQ(Hero().numberLaneOld, -1);
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 1.5f);
  h.Step();
  EXPECT_NEAR(TerrainController::Instance()->lastDistance / slow, 1.5f, 0.02f) << "the track runs 1.5 times as fast";

  // The sky trail, sampled each frame: coins at height 27 and five apart,
  // a lane change through a coin halfway between the lanes, and at the
  // count 8 of a lane run two sky items in the other lanes.
  HighItemsController* sky = HighItemsController::Instance();
  ASSERT_NE(sky, nullptr);
  std::map<SceneObject*, float> lastZ;
  int placed = 0, lanes = 0, previousLane = 99;
  bool halfway = false, itemsBeside = false;
  auto sample = [&] {
    const float d = TerrainController::Instance()->lastDistance;
    std::vector<SceneObject*> shown;
    for (auto& ref : sky->listCoins)
      if (SceneObject* o = ref.get(); o && o->activeSelf()) shown.push_back(o);
    for (SceneObject* o : shown) {
      const glm::vec3 p = o->transform().position();
      const auto was = lastZ.find(o);
      const bool fresh = p.z > 49.0f && (was == lastZ.end() || was->second < 45.0f);
      lastZ[o] = p.z;
      if (!fresh) continue;
      ++placed;
      EXPECT_FLOAT_EQ(p.y, 27.0f);
      // Five behind the coin before it, give or take the frames between the
      // track's move and the next physics step.
      float behind = -1e9f;
      for (SceneObject* other : shown)
        if (other != o && other->transform().position().z < p.z) behind = std::max(behind, other->transform().position().z);
      if (behind > 30.0f) {
        EXPECT_GE(p.z - behind, 4.99f);
        EXPECT_LT(p.z - behind, 5.0f + 2.0f * d + 0.01f);
      }
      const bool half = std::fabs(std::fabs(p.x) - 2.5f) < 0.01f;
      halfway = halfway || half;
      if (!half && LaneOf(p.x) != previousLane) {
        ++lanes;
        previousLane = LaneOf(p.x);
      }
      // Two sky items placed with this coin stand in the other two lanes.
      std::vector<float> xs;
      for (auto& ref : sky->listItems)
        if (SceneObject* item = ref.get(); item && item->activeSelf() && item->transform().position().z > 49.0f)
          xs.push_back(item->transform().position().x);
      if (xs.size() == 2 && xs[0] != xs[1] && std::fabs(xs[0] - p.x) > 1.0f && std::fabs(xs[1] - p.x) > 1.0f)
        itemsBeside = true;
    }
  };
  // The player steers after the trail as it goes.
  CoinTally flight;
  for (int chunk = 0; chunk < 120 && M::jumperActive; ++chunk) {
    int frames = 0;
    CoinTally t = WatchCoins(
        [&] {
          sample();
          return !M::jumperActive || frames++ >= 15;
        },
        20);
    flight.taken += t.taken;
    flight.pulled += t.pulled;
    flight.wrong += t.wrong;
    if (!M::jumperActive) break;
    float nearest = 1e9f;
    int lane = Hero().numberLaneOld;
    for (auto& ref : sky->listCoins)
      if (SceneObject* o = ref.get(); o && o->activeSelf()) {
        const glm::vec3 p = o->transform().position();
        if (p.z > 4.0f && p.z < nearest && std::fabs(std::fabs(p.x) - 2.5f) > 0.01f) {
          nearest = p.z;
          lane = LaneOf(p.x);
        }
      }
    if (lane != Hero().numberLaneOld && Hero().doneMoveLeftRight) Swipe({lane > Hero().numberLaneOld ? 300.0f : -300.0f, 0});
  }
  EXPECT_EQ(flight.wrong, 0);
  EXPECT_GE(placed, 20);
  EXPECT_TRUE(halfway) << "a lane change goes through a coin halfway";
  EXPECT_GE(lanes, 2);
  EXPECT_TRUE(itemsBeside) << "two sky items beside the trail";
  EXPECT_GT(flight.taken + flight.pulled, 0) << "the hero took sky coins";

  // The landing: every sky object is gone, the track at its normal pace.
  h.Step(2);
  for (auto& ref : sky->listCoins) EXPECT_FALSE(ref->activeSelf());
  for (auto& ref : sky->listItems) EXPECT_FALSE(ref->activeSelf());
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 1.0f);
  ASSERT_TRUE(h.RunUntil([] { return Hero().doneJumpHero && !Hero().checkFalling; }, 600, "on the ground"));
  EXPECT_EQ(M::statusGame, StatusGame::play);

  // The gate: the camera follows its point for 2 s, then the hero again; the
  // gate goes back under its segment, hidden.
  ItemInformation* gate = NextItem(TypeItems::nextGate);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        gate = NextItem(TypeItems::nextGate);
        return gate != nullptr;
      },
      1800, "the gate ahead"));
  SceneObject* displays = gate->gameObject().parent();
  CameraController* cam = CameraController::Instance();
  ASSERT_TRUE(h.RunUntil([&] { return cam->objectFollow.get() == gate->pointFllow.get(); }, 600, "the camera on the gate"));
  const double turned = engine::Time::time();
  EXPECT_FLOAT_EQ(cam->timeFollow, 0.5f);
  ASSERT_TRUE(h.RunUntil([&] { return cam->objectFollow.get() == &Hero().gameObject(); }, 300, "the camera back"));
  EXPECT_NEAR(engine::Time::time() - turned, 2.0, 0.05);
  EXPECT_EQ(gate->gameObject().parent(), displays);
  EXPECT_FALSE(gate->gameObject().activeSelf());

  // Round the sequence again: the segment comes back with its gate.
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return displays->activeInHierarchy() && gate->gameObject().activeSelf() &&
               gate->transform().position().z > 30.0f;
      },
      3000, "the gate's segment placed again"));
  ToLane(0);
  LoseAndGoHome();
}

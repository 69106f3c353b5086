// The knife throw as a player meets it: from the arcade's tile into the
// scene, the entry's Continue, taps on the shoot button and the power-up
// boxes over targets made for the case (set in place of the game's own
// before the run starts), through misses, a paid restart, the summary and
// home again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/knives/KnivesGame.h"
#include "minigames/knives/KnivesScene.h"
#include "pet/model/DinoManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace Minigame_Knives;
using engine::Engine;

constexpr const char* kKnives = "MinigameCanvas/GameplayPanel/KnivesPanel/";
constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

std::vector<ObjectList> Tiers(const std::vector<TargetSpec>& specs) {
  std::vector<ObjectList> tiers;
  for (auto& names : RegisterTargetTemplates(specs)) tiers.push_back(ObjectList{names});
  return tiers;
}

class KnivesScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;
  const minigame_knives_core_tsv* core = nullptr;

  void SetUp() override {
    scenario::BootToLeagues(h);
    core = &TSV::Data().minigame_knives_core;
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  void Enter(const std::vector<TargetSpec>& targets) {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 5));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameKnives") && LevelManager::Instance(); }, 600, "knives"));
    // Set-up: the case's targets in place of the game's.
    LevelManager::Instance()->targetTemplates = Tiers(targets);
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(WeaponReady());
  }

  LevelManager* levels() const { return LevelManager::Instance(); }
  ShootWeapon* weapon() const {
    engine::SceneObject* w = levels()->weaponObj.get();
    return w ? w->GetComponent<ShootWeapon>() : nullptr;
  }
  bool WeaponReady(int frames = 200) {
    return h.RunUntil([this] { return weapon() && weapon()->isActive; }, frames, "a weapon waiting");
  }
  // A tap on the shoot button and the weapon's flight to whatever it meets.
  bool Throw() {
    ShootWeapon* thrown = weapon();
    if (!thrown || !h.Tap(std::string(kKnives) + "ShootButton")) return false;
    engine::Ref<ShootWeapon> ref(thrown);
    return h.RunUntil([ref] { return !ref.get() || !ref->isActive; }, 120, "the weapon met something");
  }
  std::string Label() const { return levels() ? GameplayPanel::Instance()->targetLabel->text : ""; }
  int Hearts() const {
    int n = 0;
    for (auto& heart : GameplayPanel::Instance()->heartList) n += heart->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(KnivesScenario, HitsMissesOnTheStuckWeaponRestartShieldAndSummaryHome) {
  GameData::minigameData().knives_shield = 1;  // set-up: a shield and a time slow bought before
  GameData::minigameData().knives_timeslow = 1;
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  Enter({{"KnivesTestStill", 0, 10, 0.0f, {"knives_target_wood"}, {}, ""}});
  EXPECT_EQ(Label(), "0 / 10");
  EXPECT_EQ(Hearts(), 3);

  audio::AudioLog::Clear();
  ASSERT_TRUE(Throw());
  EXPECT_EQ(Label(), "1 / 10");
  EXPECT_EQ(levels()->playerScore, core->score_hit);
  {
    std::vector<std::string> heard;
    for (const audio::PlayRecord& r : audio::AudioLog::Played()) heard.push_back(r.clip);
    EXPECT_EQ(heard, (std::vector<std::string>{"sfx_knives_shoot", "sfx_knives_hit_target"}));
  }
  ASSERT_TRUE(WeaponReady()) << "a new weapon at once after a hit";

  // The target does not turn: every later throw meets the stuck weapon.
  for (int lives = 2; lives >= 0; --lives) {
    ASSERT_TRUE(WeaponReady());
    ASSERT_TRUE(Throw());
    h.Step(2);
    EXPECT_EQ(levels()->playerLives, lives);
    EXPECT_EQ(Hearts(), lives);
    EXPECT_EQ(Label(), "1 / 10");
  }
  EXPECT_TRUE(MinigameManager::Instance()->IsGameOver);
  EXPECT_TRUE(Shows("MinigameCanvas/GameoverPanel"));
  {
    engine::SceneObject* score = ui::FindByPath(std::string(kGameover) + "Score");
    ASSERT_TRUE(score);
    EXPECT_NE(score->GetComponent<ui::Text>()->text.find(std::to_string(core->score_hit)), std::string::npos);
  }
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel"));

  // A paid restart: one heart, a new weapon at once, the same target.
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  h.Step(2);
  EXPECT_EQ(Hearts(), 1);
  EXPECT_EQ(Label(), "1 / 10");
  ASSERT_TRUE(weapon() && weapon()->isActive);

  // The shield takes the next miss, and is spent in the save at once.
  ASSERT_TRUE(h.Tap(std::string(kKnives) + "ShieldBox"));
  EXPECT_TRUE(GameplayPanel::Instance()->IsShieldActive);
  EXPECT_EQ(h.ReadSaveJson()["minigameData"]["knives_shield"].get<int>(), 0);
  EXPECT_TRUE(levels()->shieldObject->activeSelf());
  ASSERT_TRUE(Throw());
  h.Step(2);
  EXPECT_EQ(levels()->playerLives, 1);
  EXPECT_FALSE(GameplayPanel::Instance()->IsShieldActive);
  EXPECT_FALSE(levels()->shieldObject->activeSelf());

  // Under time slow the last throw still ends the run, which switches the
  // time slow off.
  ASSERT_TRUE(h.Tap(std::string(kKnives) + "TimeslowBox"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(h.ReadSaveJson()["minigameData"]["knives_timeslow"].get<int>(), 0);
  ASSERT_TRUE(WeaponReady());
  ASSERT_TRUE(Throw());
  h.Step(2);
  EXPECT_TRUE(MinigameManager::Instance()->IsGameOver);
  EXPECT_FALSE(GameplayPanel::Instance()->IsTimeslowActive);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  h.StepSeconds(2.5);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
  EXPECT_TRUE(Shows("MinigameCanvas/SummaryPanel"));
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::KNIVES), core->score_hit);
  h.Step();
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  // The early save comes three seconds after it was asked for.
  EXPECT_TRUE(h.RunUntilReal(
      [&] { return h.ReadSaveJson()["minigameData"]["knives_highscore"].get<int>() == core->score_hit; }, 10,
      "the best score saved"));
}

// Whether the bottom of the target, where the next throw arrives, is free of
// stuck weapons (a weapon is about 10 degrees wide on the rim).
bool BottomClear() {
  LevelManager* levels = LevelManager::Instance();
  engine::SceneObject* target = levels ? levels->targetObj.get() : nullptr;
  if (!target) return false;
  const glm::vec3 c = target->transform().position();
  for (engine::SceneObject* child : target->children()) {
    if (child->tag != "Weapon") continue;
    const glm::vec3 p = child->transform().position() - c;
    const float fromBottom = std::fabs(std::remainder(glm::degrees(std::atan2(p.y, p.x)) + 90.0f, 360.0f));
    if (fromBottom < 15.0f) return false;
  }
  return true;
}

TEST_F(KnivesScenario, DoubleDamageCompletesATurningTargetAndTheTierRisesToTheLastAndStays) {
  GameData::minigameData().knives_double_damage = 1;  // set-up: bought before
  Enter({{"KnivesTestTurning", 0, 10, 120.0f, {"knives_target_wood"}, {}, ""},
         {"KnivesTestLast", 1, 1, 0.0f, {"knives_target_stone"}, {}, ""}});
  for (int hit = 1; hit <= 9; ++hit) {
    ASSERT_TRUE(WeaponReady());
    ASSERT_TRUE(h.RunUntil(BottomClear, 400, "the bottom of the target free"));
    ASSERT_TRUE(Throw());
    ASSERT_EQ(Label(), fmt::format("{} / 10", hit));
  }
  EXPECT_EQ(Hearts(), 3);
  ASSERT_TRUE(WeaponReady());
  ASSERT_TRUE(h.Tap(std::string(kKnives) + "DamageBox"));
  EXPECT_TRUE(GameplayPanel::Instance()->IsDoubleDamageActive);
  engine::Ref<engine::SceneObject> first(levels()->targetObj.get());
  ASSERT_TRUE(h.RunUntil(BottomClear, 400, "the bottom of the target free"));
  ASSERT_TRUE(Throw());

  // Nine single hits and one double: eleven counted, the level bonus with them.
  EXPECT_EQ(levels()->playerScore, 11 * core->score_hit + core->score_level);
  EXPECT_FALSE(GameplayPanel::Instance()->IsDoubleDamageActive);
  EXPECT_EQ(levels()->targetDifficulty, 1);
  EXPECT_EQ(Label(), "0 / 1");
  engine::SceneObject* next = levels()->targetObj.get();
  ASSERT_TRUE(next && next != first.get());
  EXPECT_NEAR(next->transform().localPosition().x, 12.0f, 0.2f) << "the next slides in from x 12";
  h.StepSeconds(1.0);
  EXPECT_NEAR(next->transform().localPosition().x, 6.0f, 0.2f);
  EXPECT_FALSE(first.get()) << "the done target left with its weapons";
  auto waiting = [this] { return weapon() && weapon()->isActive; };
  EXPECT_FALSE(waiting()) << "no weapon before the target has arrived";
  h.StepSeconds(0.9);
  EXPECT_FALSE(waiting());
  h.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(next->transform().localPosition().x, 0.0f);
  ASSERT_TRUE(waiting()) << "its weapon 2 s after it";

  // The last tier's target done: the tier stays.
  ASSERT_TRUE(Throw());
  EXPECT_EQ(levels()->targetDifficulty, 1);
  EXPECT_EQ(levels()->playerScore, 12 * core->score_hit + 2 * core->score_level);
  EXPECT_EQ(Label(), "0 / 1");
}

}  // namespace

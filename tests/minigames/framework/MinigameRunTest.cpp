// The shared run frame through the test minigame manager: the panels each
// step reaches, the need drain of every minigame's table, the first-play
// tutorial once, and the way home.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/GameAssets.h"
#include "foundation/records/MinigameData.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameTypes.h"
#include "pet/model/DinoIdle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "tests/foundation/FoundationFixture.h"
#include "tests/minigames/framework/TestMinigameManager.h"

using Minigame::RunStep;
using minigametest::journal;
using minigametest::TestMinigameManager;

namespace {

// Runs a scripted minigame with fake panels that write to a shared journal. Tests compare the
// journal for the order of calls, and the flag on DinoIdle for the need drain.
class MinigameRun : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The journal outlives a single test, so it is emptied before anything can write to it.
    journal() = {};
    auto& e = engine::Engine::Get();
    e.RegisterScene("MainMenu", [] {});
    // The scene body runs when the scene loads, so manager and idle are empty until Open or a
    // direct Build.
    e.RegisterScene("MinigameOrb", [this] { Build(MinigameType::ORB); });
    e.RegisterTemplate("TestMinigameTutorial",
                       [](engine::SceneObject& root) { root.AddComponent<minigametest::FakeMinigameTutorial>(); });
    auto assets = std::make_shared<GameAssetsSO>();
    assets->minigameTutorialTemplate = "TestMinigameTutorial";
    engine::SceneObject* registry = engine::SceneObject::Create("GameAssets");
    registry->AddComponent<GameAssets>()->_gameAssets = assets;
    // The registry and the league manager are created before the scene loads. Without this mark
    // they would go with the old scene, and leagues, a plain pointer, would dangle.
    engine::MarkPersistent(registry);
    leagues = engine::SceneObject::Create("LeagueManager")->AddComponent<LeagueManager>();
    engine::MarkPersistent(&leagues->gameObject());
  }

  void Build(MinigameType type) {
    // The tag is a null pointer used only for its type, which names the component to add; it is
    // never dereferenced.
    auto panel = [](const char* name, auto* tag) {
      engine::SceneObject* o = engine::SceneObject::Create(name);
      o->AddComponent<std::remove_pointer_t<decltype(tag)>>();
      return engine::Ref<engine::SceneObject>(o);
    };
    engine::SceneObject* dino = engine::SceneObject::Create("Dino");
    idle = engine::Ref<DinoIdle>(dino->AddComponent<DinoIdle>());
    engine::SceneObject* root = engine::SceneObject::Create("MinigameManager");
    auto* m = root->AddComponent<TestMinigameManager>();
    m->_minigameType = type;
    m->minigameEntryPanel = panel("Entry", static_cast<minigametest::FakeEntryPanel*>(nullptr));
    m->minigameGameplayPanel = panel("Gameplay", static_cast<minigametest::FakeGameplayPanel*>(nullptr));
    m->minigameGameoverPanel = panel("Gameover", static_cast<minigametest::FakeGameoverPanel*>(nullptr));
    m->minigameSummaryPanel = panel("Summary", static_cast<minigametest::FakeSummaryPanel*>(nullptr));
    // Hidden at first, so a later gameplayShown() proves that the run itself opened the panel.
    m->minigameGameplayPanel->SetActive(false);
    m->drainDinos = {idle};
    // Play() reports these scores one after another and returns false when the script has run out,
    // which ends the loop in the run test.
    m->script = {10, 25, 30};
    manager = engine::Ref<TestMinigameManager>(m);
  }

  // The frame stepped after the load lets the new objects start, so the entry panel's call is in
  // the journal when a test looks.
  void Open(const char* scene) {
    engine::Engine::Get().LoadSceneImmediate(scene);
    Step();
  }

  // The reference is checked first because the dino can go away with its scene; a missing dino
  // counts as not draining.
  bool draining() const { return idle && idle->flag_minigame_idle_active; }
  bool gameplayShown() const { return manager->minigameGameplayPanel->activeSelf(); }

  LeagueManager* leagues = nullptr;
  engine::Ref<TestMinigameManager> manager;
  engine::Ref<DinoIdle> idle;
};

}  // namespace

// The opponent is set before the scene opens. Its dino's name and its orb score come back in the
// journal as \"gameplay Rival 321\", which shows that the score was picked by minigame type. The 2
// in the other entries is the orb's type.
TEST_F(MinigameRun, ARunGoesFromEntryThroughLossAndRestartToTheSummaryAndHome) {
  auto opponent = std::make_shared<FirestoreUser>();
  opponent->user_id = "_bot07";
  opponent->minigame_orb_score = 321;
  opponent->dino_list.push_back(FirestoreDino{});
  opponent->dino_list.back().dino_name = "Rival";
  leagues->opponent = opponent;

  Open("MinigameOrb");
  ASSERT_TRUE(manager);
  EXPECT_EQ(journal().calls, (std::vector<std::string>{"entry 2"}));

  manager->StartGame();
  EXPECT_TRUE(gameplayShown());
  EXPECT_TRUE(draining());
  while (manager->Play()) {
  }
  manager->GameOver();
  EXPECT_FALSE(gameplayShown());
  EXPECT_FALSE(draining());
  manager->RestartGame();
  EXPECT_TRUE(gameplayShown());
  EXPECT_TRUE(draining());
  manager->EndGame();
  EXPECT_FALSE(gameplayShown());
  EXPECT_FALSE(draining()) << "the orb stops its drain at the end";
  // The restart adds no entry of its own: \"gameover 2 30\" is followed directly by the summary.
  // The tutorial comes after the panels are set up and before the first score.
  EXPECT_EQ(journal().calls,
            (std::vector<std::string>{"entry 2", "gameplay Rival 321", "gameover reset", "tutorial 2", "score 10",
                                      "score 25", "score 30", "gameover 2 30", "summary 2 30"}));

  // The next run of the same minigame starts without the tutorial.
  journal() = {};
  manager->StartGame();
  EXPECT_EQ(journal().calls, (std::vector<std::string>{"gameplay Rival 321", "gameover reset"}));

  manager->ExitMinigame();
  EXPECT_FALSE(draining());
  // Leaving may take a few frames. The limit of five makes a missing scene change fail the check
  // below instead of hanging the test.
  for (int i = 0; i < 5 && engine::Engine::Get().activeScene().name != "MainMenu"; ++i) Step();
  EXPECT_EQ(engine::Engine::Get().activeScene().name, "MainMenu");
}

// The flags record the state after each step, not the action taken, so a step that leaves the
// drain alone repeats the value before it. The subway, for example, is still off after the start
// of play and first drains after a restart.
TEST_F(MinigameRun, EachMinigameStartsAndStopsTheDrainAtTheStepsOfItsTable) {
  struct Row {
    MinigameType type;
    // Drain running after: start of play, loss, restart, end, exit.
    bool after[5];
  } rows[] = {
      {MinigameType::SUBWAY, {false, false, true, true, false}},
      {MinigameType::MATCH, {true, false, true, true, false}},
      {MinigameType::ORB, {true, false, true, false, false}},
      {MinigameType::RISE, {true, false, true, false, false}},
      {MinigameType::BATTLE, {true, true, true, true, false}},
      {MinigameType::KNIVES, {true, false, true, true, false}},
  };
  // Must stay in the same order as the after array, since both are read with one index.
  const RunStep steps[] = {RunStep::StartOfPlay, RunStep::Loss, RunStep::Restart, RunStep::End, RunStep::Exit};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // A fresh manager and dino for each row, so a drain left running by one minigame can't carry
    // over to the next.
    Build(row.type);
    for (int i = 0; i < 5; ++i) {
      manager->ApplyDrain(steps[i]);
      EXPECT_EQ(draining(), row.after[i]) << "after step " << i;
    }
  }
}

// Build is called directly, without a scene, and a second dino is added before the drain starts so
// that both are covered. The result goes to the summary with the win flag even though the step
// passed is Loss.
TEST_F(MinigameRun, TheBattleDrainsEachOwnDinoAndGoesStraightToTheSummary) {
  Build(MinigameType::BATTLE);
  engine::SceneObject* second = engine::SceneObject::Create("Second");
  engine::Ref<DinoIdle> other(second->AddComponent<DinoIdle>());
  manager->drainDinos.push_back(other);
  manager->ApplyDrain(RunStep::StartOfPlay);
  EXPECT_TRUE(idle->flag_minigame_idle_active && other->flag_minigame_idle_active);
  manager->RunBattleResult(RunStep::Loss, true);
  EXPECT_EQ(journal().calls.back(), "summary battle 4 win");
  manager->ExitMinigame();
  EXPECT_FALSE(idle->flag_minigame_idle_active || other->flag_minigame_idle_active);
}

// A best score only rises: 50 after 70 leaves 70. The battle has no score to keep, so writing 99
// is ignored and reading gives 0; a value outside the table is ignored in the same way.
TEST(MinigameTypes, TheTableSelectsFieldsAndFilesAndNothingOutsideTheList) {
  MinigameData data;
  Minigame::SetBestScore(data, MinigameType::KNIVES, 70);
  Minigame::SetBestScore(data, MinigameType::KNIVES, 50);
  EXPECT_EQ(data.knives_highscore, 70);
  Minigame::SetBestScore(data, MinigameType::BATTLE, 99);
  Minigame::SetBestScore(data, static_cast<MinigameType>(9), 99);
  EXPECT_EQ(Minigame::GetBestScore(data, MinigameType::BATTLE), 0);
  EXPECT_EQ(Minigame::GetBestScore(data, MinigameType::NONE), 0);
  const auto* knives = Minigame::Find(MinigameType::KNIVES);
  ASSERT_TRUE(knives);
  // These are pointers to members, so the knife throw can share the riser's file while its
  // progress lives in its own league record.
  EXPECT_EQ(knives->leagueFile, &LeagueConfig::riseConfig);
  EXPECT_EQ(knives->league, &LeagueData::knivesLeague);
  EXPECT_STREQ(Minigame::Find(MinigameType::SUBWAY)->scene, "MinigameSubway");
  EXPECT_FALSE(Minigame::Find(static_cast<MinigameType>(6)));
  EXPECT_FALSE(Minigame::DrainRuleFor(MinigameType::NONE));
}

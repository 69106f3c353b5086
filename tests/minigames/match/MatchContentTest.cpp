// The shipped levels: each loads, and seeded bots play it out in its own
// moves to a win or a loss: every fall ends, the board does not regenerate
// for ever, one move at a time; a goal-minded player wins each on some board.
#include <map>

#include "minigames/match/MatchScene.h"
#include "platform/engine/TagCount.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

class MatchContent : public MatchBoardTest {
 protected:
  TargetContainer* container = nullptr;
  int regens = 0;

  void SetUp() override {
    MatchBoardTest::SetUp();
    lm->targetObjects.clear();  // set-up: the level's own goals decide
    container = engine::SceneObject::Create("Targets")->AddComponent<TargetContainer>();
    for (int i = 0; i < kGoalSlots; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("Target" + std::to_string(i));
      auto* slot = o->AddComponent<TargetObject>();
      slot->targetImage = o->AddComponent<ui::Image>();
      slot->amountLabel = engine::SceneObject::Create("Amount", o)->AddComponent<ui::Text>();
      o->SetActive(false);
      container->targetObjectList.emplace_back(slot);
    }
    LevelManager::OnGamestateChanged += [this](GameState s) {
      if (s == GameState::RegenLevel) ++regens;
    };
  }

  Item* LargestGroup() const {
    const Matches* best = nullptr;
    for (const Matches& m : lm->matches)
      if (!best || m.items.size() > best->items.size()) best = &m;
    return best && !best->items.empty() ? best->items.front().get() : nullptr;
  }

  // A player's pick: the group that serves the goals most (pieces a goal
  // counts, obstacles beside it, pieces under a collectible), then the largest.
  Item* BestForGoals() const {
    std::vector<std::string> wanted;
    for (auto& slot : lm->targetObjects)
      if (slot && !slot->IsDone() && slot->TargetBind())
        for (const std::string& sp : slot->TargetBind()->sprites) wanted.push_back(sp);
    std::vector<int> collectibleAt(static_cast<size_t>(field->size.x), -1);
    for (auto& r : field->items)
      if (Item* it = r.get(); it && it->destroyOnBottomRow)
        for (int x = it->pos.x; x < it->pos.x + std::max(1, it->size.x) && x < field->size.x; ++x)
          collectibleAt[static_cast<size_t>(x)] =
              std::max(collectibleAt[static_cast<size_t>(x)], it->pos.y + std::max(1, it->size.y) - 1);
    const Matches* best = nullptr;
    int bestValue = -1;
    for (const Matches& m : lm->matches) {
      int value = static_cast<int>(m.items.size());
      for (auto& r : m.items) {
        Item* it = r.get();
        if (!it) continue;
        if (std::find(wanted.begin(), wanted.end(), it->FirstSprite()) != wanted.end()) value += 4;
        for (Item* n : field->GetItemsCross(*it))
          if (n && (n->coloredObstacle || n->nonColoredObstacle || !n->matchable)) value += 3;
        const size_t cell = static_cast<size_t>(field->Index(it->pos));
        if (cell < field->overlapItems.size() && field->overlapItems[cell]) value += 3;
        const int over = collectibleAt[static_cast<size_t>(it->pos.x)];
        if (over >= 0 && it->pos.y > over) value += 6;
      }
      if (value > bestValue) bestValue = value, best = &m;
    }
    return best && !best->items.empty() ? best->items.front().get() : nullptr;
  }

  // Plays the level to its end; the outcome, or PrepareLevel on a hang.
  GameState PlayOut(int num, int& moves, bool forGoals = false) {
    regens = 0;
    if (!lm->LoadLevel(num)) return GameState::PrepareLevel;
    lm->movesLeft = lm->level->moves;
    Step();
    Play();
    moves = 0;
    int mostRunning = 0;
    // A generous bound: a move lands in about a second.
    for (int frame = 0; frame < 60 * 2 * (lm->level->moves + 10); ++frame) {
      const GameState s = lm->GetGameState();
      if (s == GameState::CompleteLevel || s == GameState::GameOver) {
        EXPECT_LE(mostRunning, 1) << "the bot waits for each move to land";
        return s;
      }
      if (s == GameState::Playing && !lm->movesRunning && !field->AnyFalling() &&
          engine::TagCount::Count(kAnimatedTargetTag) == 0) {
        if (Item* it = forGoals ? BestForGoals() : LargestGroup()) {
          lm->ActivateItem(it);  // the bot's tap (the scenario taps through the camera)
          ++moves;
        }
      }
      mostRunning = std::max(mostRunning, lm->movesRunning);
      Step();
    }
    ADD_FAILURE() << "level " << num << " hung in state " << static_cast<int>(lm->GetGameState()) << " after "
                  << moves << " moves, " << regens << " regenerations, falling " << field->AnyFalling();
    return GameState::PrepareLevel;
  }
};

TEST_F(MatchContent, EveryShippedLevelLoadsIsPlayedToAnEndAndCanBeWon) {
  int count = 0;
  const char* const* tiers = Minigame_Match::MatchTiers(count);
  lm->levels.assign(tiers, tiers + count);
  ASSERT_EQ(count, 4);
  // The ladder as the scene parses it: every level kept, tier 0 the first alone.
  engine::SceneObject* o = engine::SceneObject::Create("Ladder");
  o->SetActive(false);
  auto* ladder = o->AddComponent<LevelManager>();
  ladder->levels.assign(tiers, tiers + count);
  LevelManager::Instance.reset();  // set-up: the fixture's manager steps aside
  o->SetActive(true);
  ASSERT_EQ(ladder->_levels.size(), 4u);
  EXPECT_EQ(ladder->_levels[0], std::vector<int>{1});
  std::vector<int> numbers;
  for (auto& tier : ladder->_levels) numbers.insert(numbers.end(), tier.begin(), tier.end());
  EXPECT_GE(numbers.size(), 12u);
  engine::Destroy(o);
  LevelManager::Instance = lm;
  Step();

  // The largest-group bot, then a player who picks the group that serves the
  // goals: the first may lose anywhere but the opening level, the second
  // wins every level on some board.
  std::map<int, int> wins;
  for (bool forGoals : {false, true})
  for (int num : numbers) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE("level " + std::to_string(num) + " seed " + std::to_string(seed) +
                   (forGoals ? " for goals" : " largest"));
      if (!forGoals && seed > 3) continue;
      engine::Random::InitState(seed);
      int moves = 0;
      const GameState end = PlayOut(num, moves, forGoals);
      if (end == GameState::CompleteLevel) ++wins[num];
      EXPECT_TRUE(end == GameState::CompleteLevel || end == GameState::GameOver);
      // Every run opens on the first level: the bot wins it whatever the board.
      if (num == 1) {
        EXPECT_EQ(end, GameState::CompleteLevel) << "lost in " << moves << " moves";
      }
      // A colour goal asks for a colour the board deals.
      for (const Target& t : lm->level->targets)
        for (const SpriteObject& s : t.target->targetSprites)
          if (s.icon.rfind("match_piece_", 0) == 0) {
            EXPECT_LT(std::stoi(s.icon.substr(12)), lm->level->colors) << t.target->name;
          }
      EXPECT_LE(regens, 3) << "no endless regeneration";
      Settle();
      StepSeconds(1.2);  // a completion's next level comes 1 s later (an empty ladder here)
      lm->SetGameState(GameState::PrepareLevel);
      Step();
    }
  }
  for (int num : numbers) EXPECT_GT(wins[num], 0) << "level " << num << " was never won";
}

}  // namespace
}  // namespace matchtest

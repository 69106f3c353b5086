// Every piece kind's own rule: layers, snail, jelly, aquarium, overlays,
// coloured obstacles, and what out-of-range colours do.
#include <map>

#include "minigames/match/Lightning.h"
#include "minigames/match/LinqUtils.h"
#include "platform/engine/TagCount.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Board = std::vector<std::string>;

// Small boards are loaded from token grids, single pieces are hit or tapped, and the outcome is
// read back as tokens, hit points, score or scene objects. The usual path is Load, then At to pick
// a piece, then a direct call or a raised LevelManager event, then Rows or TokenOf for what
// remains. Tests write move counter, game state and armed boosts straight into lm, so the order of
// those writes and the hits decides the result. Later cases leave the board for colour lookup,
// random picks, the sound limiter and the lightning effect.
int ShownLayers(Item* block) {
  int n = 0;
  // A null entry adds 0 just as an inactive one does, so n counts the layers still showing.
  for (auto& o : block->layeredBlock->objects) n += o && o->activeSelf();
  return n;
}

// Null cells are skipped, and an Item found in several cells counts once because seen holds the
// pointers already met.
int CountNamed(Field* f, const std::string& name) {
  std::vector<Item*> seen;
  for (auto& r : f->items)
    if (Item* it = r.get(); it && it->gameObject().name() == name && std::find(seen.begin(), seen.end(), it) == seen.end())
      seen.push_back(it);
  return static_cast<int>(seen.size());
}

// L3 shows two layer objects. Hits take them 2, 1, 0, and only the third hit empties the cell and
// raises the report.
TEST_F(MatchPieces, ALayeredBlockLosesALayerPerHitAndCountsOnlyWhenGone) {
  Load({"L3"});
  Item* block = At(0, 0);
  int reported = 0;
  LevelManager::OnDestroySprite.Add([&](std::string, glm::vec2, Item*, std::function<void(bool)>) { ++reported; });
  EXPECT_EQ(ShownLayers(block), 2);
  block->DestroyItemStart();
  EXPECT_EQ(ShownLayers(block), 1);
  block->DestroyItemStart();
  EXPECT_EQ(ShownLayers(block), 0);
  // With no layer object showing, the block still holds its cell as L1 and needs one more hit.
  EXPECT_EQ(Rows(), (Board{"L1"}));
  EXPECT_EQ(reported, 0);
  // Two hits have landed so far, at 10 points each.
  EXPECT_EQ(lm->playerScore, 20) << "each hit scores";
  block->DestroyItemStart();
  EXPECT_EQ(Rows(), (Board{"."}));
  EXPECT_EQ(reported, 1);
}

TEST_F(MatchPieces, ALayeredBlockFromTheLevelStartsWithExactlyItsLayers) {
  Load({"L3"});
  Item* block = At(0, 0);
  block->DestroyItemStart();  // back to the pool with two layers left
  Load({"L3"});
  // Without this check a fresh copy could satisfy the layer counts below, and the reset of a
  // damaged one would go untested.
  ASSERT_EQ(At(0, 0), block) << "the same copy comes back";
  EXPECT_EQ(block->layeredBlock->currentLayer, 3);
  EXPECT_EQ(ShownLayers(block), 2);
}

TEST_F(MatchPieces, ASnailTakesOneHitPerMoveAndIsWholeAgainWhenReused) {
  Load({"a a a",
        "a S a",
        "a a a"});
  Snail* snail = dynamic_cast<Snail*>(At(1, 1));
  ASSERT_NE(snail, nullptr);
  lm->moveCounter = 1;
  // The last argument makes this destruction hit the neighbours. Both this piece and the next one
  // touch the snail at (1, 1).
  At(1, 0)->DestroyItemStart(false, 0, false, {}, true);
  At(0, 1)->DestroyItemStart(false, 0, false, {}, true);
  // The snail starts at 2, and both hits fall in move 1, so only one of them counts.
  EXPECT_EQ(snail->hp, 1) << "two hits in one move";
  lm->moveCounter = 2;
  At(2, 1)->DestroyItemStart(false, 0, false, {}, true);
  EXPECT_EQ(TokenOf(*field, 1, 1), ".") << "gone on the second move that hits it";

  Load({"a S"});
  ASSERT_EQ(At(1, 0), snail) << "the same copy comes back";
  EXPECT_EQ(snail->hp, 2);
  // A new move number lets a hit count again, but it can take only one of the two points, so the
  // snail keeps its cell.
  lm->moveCounter = 3;
  At(0, 0)->DestroyItemStart(false, 0, false, {}, true);
  EXPECT_EQ(Rows(), (Board{". S"}));
}

TEST_F(MatchPieces, OneJellySpreadsPerMoveOntoAPlainPiece) {
  Load({"J a J",
        "a a a"});
  for (int move = 1; move <= 2; ++move) {
    // Each pass is a whole move, the start event before the after event, so the second pass may
    // spread once more.
    LevelManager::OnStartMove.Raise();
    LevelManager::OnAfterMove.Raise();  // every jelly hears it; one spreads
    // Two jellies at the start give 3 after the first move and 4 after the second. If each jelly
    // spread, the first move alone would give 4.
    EXPECT_EQ(CountNamed(field, "JellySpreading"), 2 + move) << "move " << move;
  }
}

TEST_F(MatchPieces, NoJellySpreadsInAMoveThatDestroyedOne) {
  Load({"J a J", "a a a"});
  LevelManager::OnStartMove.Raise();
  // The jelly has to go between the two events to count as destroyed in this move. One of two is
  // left, and a spread would bring the count back to 2.
  At(0, 0)->DestroyItemStart();
  LevelManager::OnAfterMove.Raise();
  EXPECT_EQ(CountNamed(field, "JellySpreading"), 1);
}

// The jelly's two direct neighbours are a piece under grass and an X, so it has nowhere to go and
// the board must read the same afterwards.
TEST_F(MatchPieces, AJellyNeverSpreadsOntoAnOverlayOrANonSimplePiece) {
  Load({"J a+grass", "X *"});
  LevelManager::OnStartMove.Raise();
  LevelManager::OnAfterMove.Raise();
  EXPECT_EQ(Rows(), (Board{"J a+grass", "X *"}));
}

TEST_F(MatchPieces, AnAquariumSendsAFishPerHitUntilItsGoalIsDoneAndStays) {
  Load({"a A"});
  // The goal asks for two fish. The direct hit sends the first, the neighbour's destruction the
  // second, and the third hit finds the goal done.
  TargetObject* fish = AddSlot(TargetSprite{{"match_fish"}, 2, false, {}});
  At(1, 0)->DestroyItemStart();
  EXPECT_EQ(engine::TagCount::Count(kAnimatedTargetTag), 1);
  // The wait gives the fish time to arrive before the goal is read.
  StepSeconds(0.6);
  EXPECT_EQ(fish->Count(), 1);
  At(0, 0)->DestroyItemStart(false, 0, false, {}, true);  // a neighbour's destruction hits it too
  StepSeconds(0.6);
  EXPECT_TRUE(fish->IsDone());
  At(1, 0)->DestroyItemStart();
  // Read right after the hit with no step between, so a fish sent by it would still be in the
  // count.
  EXPECT_EQ(engine::TagCount::Count(kAnimatedTargetTag), 0) << "a done goal takes no more fish";
  EXPECT_EQ(TokenOf(*field, 1, 0), "A");
}

TEST_F(MatchPieces, ATapOnAnOverlayActsOnThePieceUnderIt) {
  Load({"a+grass b+ice"});
  Play();
  std::vector<Item*> touched;
  LevelManager::OnItemTouched.Add([&](Item* it) { touched.push_back(it); });
  // No scene places these pieces under a camera yet: the press handler
  // stands in for the finger.
  field->overlapItems[0]->ActivateItem();
  // Fatal on a mismatch, because touched[0] is read next and would be out of bounds in an empty
  // list.
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0], At(0, 0));
  field->overlapItems[1]->ActivateItem();
  EXPECT_EQ(touched.size(), 1u) << "ice keeps taps from its piece";
  lm->boostTypesGame.push_back(Boosts::BoostType::Hammer);
  field->overlapItems[1]->ActivateItem();
  EXPECT_EQ(touched.size(), 2u) << "an armed boost reaches it";
}

TEST_F(MatchPieces, TapsPassOnlyWhilePlaying) {
  Load({"a a"});
  int touched = 0;
  LevelManager::OnItemTouched.Add([&](Item*) { ++touched; });
  // A tap in each of these states must leave the counter at 0. The same tap after Play raises it
  // to 1, which shows that the state alone held it back.
  for (GameState s : {GameState::PrepareLevel, GameState::GameOver, GameState::CompleteLevel, GameState::RegenLevel}) {
    lm->SetGameState(s);
    At(0, 0)->ActivateItem();
  }
  EXPECT_EQ(touched, 0);
  Play();
  At(0, 0)->ActivateItem();
  EXPECT_EQ(touched, 1);
}

TEST_F(MatchPieces, AColouredObstacleOfColourSixNeverReacts) {
  Load({"a B6 a Ba"});
  // The neighbour takes the obstacle's own colour, so B6 stays despite a match. The piece in
  // column 2 then clears Ba beside it.
  At(0, 0)->Color(6);
  At(0, 0)->DestroyItemStart(false, 0, false, {}, true);
  At(2, 0)->DestroyItemStart(false, 0, false, {}, true);
  EXPECT_EQ(Rows(), (Board{". B6 . ."})) << "colour 6 stays, colour a goes";
}

TEST_F(MatchPieces, OutOfRangeColoursNeverIndexPastTheLists) {
  Load({"a"});
  Item* piece = At(0, 0);
  auto* icon = piece->gameObject().GetComponentInChildren<Icon>();
  ASSERT_NE(icon, nullptr);
  // One entry with two hints, so only colours 0 and 1 have a hint to show.
  icon->sprites = {SpriteIcon{{"hint0_a", "hint0_b"}}};
  for (int c : {999, -1000, 6, 2}) {
    piece->Color(c);
    // The piece sprite clamps: 999 and 6 show 5, -1000 shows 0, and 2 stays 2. The hint does not
    // clamp, so all four leave it empty.
    EXPECT_EQ(piece->sr.front()->sprite, PieceSprite("piece", std::clamp(c, 0, 5)));
    EXPECT_EQ(icon->spriteRenderer->sprite, "") << "no hint for colour " << c;
  }
  piece->Color(1);
  EXPECT_EQ(icon->spriteRenderer->sprite, "hint0_b");
  icon->SetIcon(4);
  EXPECT_EQ(icon->spriteRenderer->sprite, "") << "a bonus number without hints";

  engine::SceneObject* fx = engine::Instantiate("Templates/Explosion");
  auto* tint = fx->GetComponent<ExplosionColors>();
  struct Case {
    int color;
    glm::vec4 expected;
  };
  // -1001 selects the jelly colour while its neighbour -1000 falls back to the default. 2 is a
  // plain index, and 6 and 999 fall back as well.
  for (const Case& c : {Case{999, tint->defaultColor}, Case{-1000, tint->defaultColor},
                        Case{-1001, tint->jellyColor}, Case{2, tint->colors[2]}, Case{6, tint->defaultColor}}) {
    tint->SetColor(c.color);
    EXPECT_EQ(tint->ps->startColor, c.expected) << "colour " << c.color;
  }
}

TEST_F(MatchPieces, RandomPicksAreUniformAndRepeatWithTheSeed) {
  std::vector<int> three{1, 2, 3};
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[Utils::LinqUtils::NextRandom(three)];
  // 3000 draws over three values average 1000 each. The bound of 850 leaves room for chance but
  // fails on a clear bias.
  for (int v : three) EXPECT_GT(seen[v], 850) << v;
  auto draw = [&] {
    // Seeding inside the lambda starts both calls from the same state. Seeded once outside, the
    // second call would carry on the sequence and differ.
    engine::Random::InitState(99);
    std::vector<int> out;
    for (int i = 0; i < 10; ++i) out.push_back(Utils::LinqUtils::NextRandom(three));
    auto shuffled = Utils::LinqUtils::Randomize(std::vector<int>{1, 2, 3, 4, 5});
    out.insert(out.end(), shuffled.begin(), shuffled.end());
    return out;
  };
  EXPECT_EQ(draw(), draw());
}

TEST_F(MatchPieces, AHitSetsOffABonusThatHasNotGoneOffAndASecondHitIsIgnored) {
  Load({"a a"});
  // Set up: a bonus piece of no kind, placed by hand.
  auto* bonus = engine::SceneObject::Create("Bonus")->AddComponent<BonusItem>();
  // Position and index name the same cell: row 0, column 1 of a board two wide is index 1.
  bonus->pos = {1, 0};
  bonus->index = 1;
  field->FillItemsArray(bonus, {1, 0}, true);
  EXPECT_FALSE(bonus->activated);
  int score = lm->playerScore;
  bonus->DestroyItemStart();
  EXPECT_TRUE(bonus->activated);
  EXPECT_EQ(At(1, 0), nullptr) << "a kind with nothing to do finishes at once";
  bonus->DestroyItemStart();
  // Two hits add 10 in total, so the second one neither scores nor sets the bonus off again.
  EXPECT_EQ(lm->playerScore, score + 10) << "counted once";
}

TEST_F(MatchPieces, TheSoundLimiterStartsAClipOncePerTenthOfASecond) {
  auto* sounds = SoundManager::Instance.get();
  auto* played = sounds->audioSource.get();
  (void)played;
  sounds->PlayLimitSound("pop");
  sounds->PlayLimitSound("pop");
  EXPECT_EQ(sounds->clipsPlaying, (std::vector<std::string>{"pop"}));
  // Three frames at 60 a second are 0.05 s, so the clip is still listed. Five more make about 0.13
  // s, past the limit, and the list empties.
  Step(3);
  EXPECT_EQ(sounds->clipsPlaying, (std::vector<std::string>{"pop"}));
  Step(5);
  EXPECT_TRUE(sounds->clipsPlaying.empty());
  sounds->soundEnabled = false;
  sounds->PlayLimitSound("pop");
  EXPECT_EQ(sounds->clipsPlaying, (std::vector<std::string>{"pop"})) << "listed even with sound off";
}

TEST_F(MatchPieces, ALightningFlickersBetweenItsEndsAndGoes) {
  engine::SceneObject* bolt = engine::Instantiate("Templates/Lightning");
  // The Ref turns false once the bolt is destroyed, which a raw pointer could not show.
  engine::Ref<engine::SceneObject> ref(bolt);
  auto* light = bolt->GetComponent<Effects::Lightning>();
  light->SetLight({0, 0}, {10, 0});
  Step();
  ASSERT_EQ(light->line->positionCount(), 10);
  // Ten points sit at tenths of the span, from 0 to 9 on a bolt 10 long, while the flicker keeps y
  // within 1 of the line.
  EXPECT_FLOAT_EQ(light->line->GetPosition(9).x, 9) << "the last point one tenth short of the end";
  for (int i = 0; i < 10; ++i) EXPECT_LE(std::abs(light->line->GetPosition(i).y), 1.0f);
  StepSeconds(0.55);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace matchtest

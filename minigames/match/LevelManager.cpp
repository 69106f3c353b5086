/*
 * Runs the rules of a match run: it picks and loads levels, turns taps into moves, and decides
 * when a level is won or the run lost. SetGameState is the hub: it stores the state, tells
 * listeners, then starts what that state entails. A tap enters through ActivateItem, which starts
 * a MoveRoutine; this clears the tapped group, sets off bonuses, waits for the board to settle and
 * refills it through FinishDestroy. Moves can overlap and share the bonus list and the counters,
 * so LoadLevel stops them before it swaps the board.
 */
#include "minigames/match/LevelManager.h"

#include <charconv>

#include <fmt/format.h>

#include "economy/DailyTasksManager.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/match/Boosts.h"
#include "minigames/match/CameraHandler.h"
#include "minigames/match/MatchMinigameManager.h"
#include "minigames/match/ObjectPooler.h"
#include "platform/engine/Random.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/Pieces.h"
#include "platform/tween/Shortcuts.h"
#include "minigames/match/SoundManager.h"
#include "minigames/match/Targets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TagCount.h"

namespace Minigame_Match::Scripts {

engine::Ref<LevelManager> LevelManager::Instance;
int LevelManager::levelNumber = 1;
engine::Event<GameState> LevelManager::OnGamestateChanged;
engine::Event<> LevelManager::OnStartMove;
engine::Event<> LevelManager::OnAfterMove;
engine::Event<Items::Item*> LevelManager::OnItemTouched;
engine::Event<std::string, glm::vec2, Items::Item*, std::function<void(bool)>> LevelManager::OnDestroySprite;

namespace {
// The events are static: a new engine (the next test, a second game in one
// process) starts without the last one's listeners.
const bool kResetStatics = [] {
  engine::Engine::OnCreated([] {
    LevelManager::OnGamestateChanged.Clear();
    LevelManager::OnStartMove.Clear();
    LevelManager::OnAfterMove.Clear();
    LevelManager::OnItemTouched.Clear();
    LevelManager::OnDestroySprite.Clear();
    LevelManager::levelNumber = 1;
  });
  return true;
}();
}  // namespace

void LevelManager::Awake() {
  (void)kResetStatics;
  if (Instance && Instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  _levels.clear();
  for (const std::string& tier : levels) {
    std::vector<int> numbers;
    size_t start = 0;
    // With "2;3" the parts are "2" (0 to 1) and "3" (2 to 3); start then becomes 4, past the size
    // of 3, and the loop ends. Because of the <=, a trailing ';' yields one more, empty part,
    // which from_chars refuses.
    while (start <= tier.size()) {
      size_t end = tier.find(';', start);
      if (end == std::string::npos) end = tier.size();
      std::string_view part(tier.data() + start, end - start);
      int v = 0;
      auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
      // Both tests are needed: ec catches text without a leading number or one too large for int,
      // while p short of the end catches a tail, as in "4x", where parsing stops after the 4.
      if (ec != std::errc() || p != part.data() + part.size())
        engine::Log::Error(fmt::format("[Match] level tier \"{}\": \"{}\" is not a level number", tier, part));
      else if (!LevelHandle::LoadLevelAsset(v))  // logs why
        engine::Log::Error(fmt::format("[Match] level tier \"{}\": level {} left out", tier, v));
      else
        numbers.push_back(v);
      start = end + 1;
    }
    // A tier with nothing playable would stop the ladder there: left out.
    if (numbers.empty()) engine::Log::Error(fmt::format("[Match] level tier \"{}\" has no level, left out", tier));
    else _levels.push_back(std::move(numbers));
  }
  bonusMatch = Scriptables::LoadBonusMatches();
}

void LevelManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// The state is stored before the event goes out, so a listener that calls GetGameState reads the
// new one. The follow-up comes after the listeners and may lead to another SetGameState, as
// RegenLevelRoutine does with Playing.
void LevelManager::SetGameState(GameState state) {
  gameState_ = state;
  OnGamestateChanged.Raise(state);
  if (state == GameState::RegenLevel) StartRoutine(RegenLevelRoutine());
  else if (state == GameState::CompleteLevel) CompleteLevelEntry();
  else if (state == GameState::GameOver) {
    if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
  }
}

bool LevelManager::HasLevels() const { return !_levels.empty(); }

void LevelManager::InitNewLevel() {
  SetGameState(GameState::PrepareLevel);
  moveCounter = 0;
  // Has to precede the clamp: without tiers the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (_levels.empty()) return;
  _levelDifficulty = std::clamp(_levelDifficulty, 0, static_cast<int>(_levels.size()) - 1);
  const std::vector<int>& tier = _levels[static_cast<size_t>(_levelDifficulty)];
  levelNumber = tier[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tier.size())))];
  LoadLevel(levelNumber);
  if (CameraHandler* cam = CameraHandler::Instance.get()) cam->CameraEntryAnimation();
  else SetGameState(GameState::Playing);
}

bool LevelManager::LoadLevel(int num) {
  // The asset is fetched before anything is reset, so a refused level leaves the current board,
  // its moves and its targets as they were.
  auto loaded = LevelHandle::LoadLevelAsset(num);
  if (!loaded) return false;
  // The last level's moves would go on touching pieces the pool hands out
  // again on the new board.
  for (auto& h : moveRoutines_) StopRoutine(h);
  moveRoutines_.clear();
  movesRunning = 0;
  destroyingBonusesList.clear();
  bonusAppearAnimate = false;
  level = loaded;
  maxColors = level->colors;
  targetObjects.clear();
  if (LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get()) f->LoadLevel(level);
  if (LevelHandle::TargetContainer* c = LevelHandle::TargetContainer::Instance.get()) c->PrepareTargets();
  return true;
}

void LevelManager::ShowScorePop(int score, glm::vec3 position) {
  Pool::ObjectPooler* pool = Pool::ObjectPooler::Instance.get();
  engine::SceneObject* pop = pool ? pool->GetPooledObject("Score", this, false) : nullptr;
  if (pop) {
    if (auto* label = pop->GetComponent<ui::Text>()) label->SetText(fmt::format("{}", score));
    pop->transform().SetPosition(position);
    pop->SetActive(true);
  }
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayLimitSound(s->itemExplosion);
}

void LevelManager::CompleteLevelEntry() {
  movesLeft += TSV::Data().minigame_match_core.level_extra_moves;
  // Climbs one tier per completed level and stays on the last: with four tiers, 0 goes to 1, 2, 3
  // and then remains 3. The inner max keeps the clamp's range valid when there is no tier.
  _levelDifficulty = std::clamp(_levelDifficulty + 1, 0, std::max(0, static_cast<int>(_levels.size()) - 1));
  if (CameraHandler* cam = CameraHandler::Instance.get()) cam->CameraExitAnimation();
  UpdateMovesAndScore();
  engine::Ref<LevelManager> self(this);
  Invoke("InitNewLevel", 1.0f, [self] {
    if (self) self->InitNewLevel();
  });
}

void LevelManager::RestartGame() {
  // The moves are added before Playing is announced: with movesLeft still at 0, a
  // CheckMovesAndTargets in that state could end the game again.
  movesLeft += TSV::Data().minigame_match_core.restart_extra_moves;
  SetGameState(GameState::Playing);
  UpdateMovesAndScore();
}

// OnItemTouched goes out ahead of the checks below, so listeners also hear taps that a boost takes
// or that fail for want of moves. Of the waiting boosts just the front one is applied, yet the
// whole list is emptied.
void LevelManager::ActivateItem(Items::Item* itemMatching, bool fromBottomRow) {
  if (!itemMatching) return;
  OnItemTouched.Raise(itemMatching);
  lastTouchPosition = itemMatching->transform().position();
  // A waiting boost takes the tap and costs no move.
  if (!boostTypesGame.empty() && !fromBottomRow) {
    Boosts::BoostButton::ProceedBoost(boostTypesGame.front(), itemMatching);
    boostTypesGame.clear();
    return;
  }
  if (movesLeft <= 0) return;
  moveRoutines_.push_back(StartRoutine(MoveRoutine(engine::Ref<Items::Item>(itemMatching))));
}

// One move from tap to refill, spread over many frames. Pieces may vanish or go inactive during a
// co_await, hence the weak handles and repeated tests. An early co_return still runs Running's
// destructor but skips OnAfterMove and the refill.
engine::Routine LevelManager::MoveRoutine(engine::Ref<Items::Item> item) {
  ++movesRunning;
  // A weak handle: at shutdown the manager may go before its routines do.
  // The bonus flag is cleared on every way out, a stopped routine included:
  // the board would otherwise hold its refill for good.
  struct Running {
    engine::Ref<LevelManager> lm;
    bool formingBonus = false;
    ~Running() {
      if (!lm) return;
      // LoadLevel sets the count to 0, so a routine that winds up after that must not take it
      // lower: a negative count would fail the == 0 test that the game over depends on.
      if (lm->movesRunning > 0) --lm->movesRunning;
      if (formingBonus) lm->bonusAppearAnimate = false;
    }
  } running{engine::Ref<LevelManager>(this)};
  OnStartMove.Raise();
  if (!item) co_return;
  if (!item->matchable) {
    if (!item->bonus) co_return;
    // A tapped bonus: no move is used; a combination counts its own move.
    auto reported = std::make_shared<bool>(false);
    item->bonus->ActivateBonus(true, Items::BonusItem::Once([reported] { *reported = true; }));
    auto hasReported = [reported] { return *reported; };
    co_await engine::Until{hasReported};
    if (item && item->gameObject().activeSelf()) item->DestroyItemFinish();
  } else {
    // The group of this frame: matches is rebuilt every frame.
    std::vector<engine::Ref<Items::Item>> group;
    if (const Matches* m = FindMatches(item.get())) group = m->items;
    if (!group.empty()) {
      int sum = 0;
      for (auto& r : group)
        if (r) sum += r->score;
      ShowScorePop(sum, item->transform().position());
      ++moveCounter;
      if (DailyTasksManager* tasks = DailyTasksManager::Instance())
        tasks->AddMinigameMoveCount(static_cast<int>(MinigameType::MATCH));
      // Paid only for a real group: tapping a piece that is in none costs nothing and leaves
      // moveCounter and the daily task alone.
      --movesLeft;
      UpdateMovesAndScore();
    }
    // A piece in no group (one still falling) carries the bonus number of an
    // earlier search: it must not make a bonus out of nothing.
    int b = group.empty() ? 0 : item->bonusNum;
    int entries = bonusMatch ? static_cast<int>(bonusMatch->BonusMatches.size()) : 0;
    // Number 0 means no bonus and is not looked up. With 5 entries, 1 to 4 find one, while 5 is
    // out of range and gives null.
    const Scriptables::BonusMatch* entry = b > 0 && b < entries ? bonusMatch->EntryFor(b) : nullptr;
    if (entry) {
      bonusAppearAnimate = true;
      running.formingBonus = true;
    }
    // Place, index, cell and colour are copied now because the tapped piece belongs to the group
    // itself and is destroyed before the bonus is created in its cell.
    glm::vec3 target = item->transform().position();
    int tappedIndex = item->index;
    Vector2Int tappedPos = item->pos;
    int tappedColour = item->Color();
    for (auto& r : group) {
      Items::Item* it = r.get();
      if (!it || !it->gameObject().activeInHierarchy()) continue;
      if (b != 0) {
        engine::Ref<Items::Item> piece = r;
        tween::Move(it->transform(), target, 0.1f).OnComplete([piece] {
          if (piece) piece->DestroyItemStart(false, 0, true, {}, false);
        });
      } else {
        it->DestroyItemStart(false, 0, false, {}, true);
      }
    }
    if (entry) {
      co_await engine::Seconds{0.1};
      // Pieces whose flight ends in this very frame land before the bonus
      // takes the cell, so each is counted once.
      for (auto& r : group)
        if (Items::Item* it = r.get(); it && it->gameObject().activeSelf()) {
          tween::Kill(it->transform());
          it->DestroyItemStart(false, 0, true, {}, false);
        }
      LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get();
      Items::Item* made = f ? f->CreateItem(entry->template_, tappedIndex, tappedPos) : nullptr;
      if (made && made->bonus && made->bonus->type == Items::BonusItemTypes::Pinwheel) made->Color(tappedColour);
      co_await engine::Seconds{0.3};
      // Both are cleared together: once this move has let go of the shared flag, its destructor
      // must not clear it for another move that has set it meanwhile.
      bonusAppearAnimate = false;
      running.formingBonus = false;
    }
    if (group.empty()) co_return;
  }
  // Bonuses made during the move go off in turn. The list is shared with the
  // other moves (another move's end may empty it), so it is read by position;
  // the wait counts only the activations this walk started.
  auto completions = std::make_shared<int>(0);
  int started = 0;
  // The size is read anew on each pass, so bonuses appended during the walk join it. With three
  // entries, the second inactive, started reaches 2 after two waits of 0.5 s, and the wait below
  // ends at the second report. With none started, 0 >= 0 passes at once.
  for (size_t i = 0; i < destroyingBonusesList.size(); ++i) {
    Items::Item* e = destroyingBonusesList[i].get();
    if (!e || !e->bonus || !e->gameObject().activeInHierarchy()) continue;
    ++started;
    e->bonus->ActivateBonus(false, Items::BonusItem::Once([completions] { ++*completions; }));
    co_await engine::Seconds{0.5};
  }
  auto allReported = [completions, started] { return *completions >= started; };
  co_await engine::Until{allReported};
  OnAfterMove.Raise();
  co_await engine::NextFrame{};
  auto falling = [this] {
    LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get();
    return f && f->AnyFalling();
  };
  co_await engine::While{falling};
  auto flying = [] { return engine::TagCount::Count(LevelHandle::kAnimatedTargetTag) > 0; };
  co_await engine::While{flying};
  ++moveAfterCounter;
  co_await engine::Seconds{0.5};
  FinishDestroy();
}

void LevelManager::ClearMatches() {
  matches.clear();
  // Raising the generation voids the stamps of all pieces at once, without a walk over the board:
  // a recordedStamp of 7 no longer counts when the generation is 8.
  ++matchesGeneration;
}

void LevelManager::AddMatches() {
  // All stamps are tested before one is written, so a refused group changes nothing. If a search
  // has recorded A, B and C, a later one that finds B again is dropped. The pointers are used
  // unchecked, so matchedSquares must hold live pieces.
  for (Items::Item* it : matchedSquares)
    if (it->recordedStamp == matchesGeneration) return;
  Matches m;
  m.items.reserve(matchedSquares.size());
  for (Items::Item* it : matchedSquares) {
    it->recordedStamp = matchesGeneration;
    m.items.emplace_back(it);
  }
  matches.push_back(std::move(m));
}

// The result points into matches and holds only until the next AddMatches or ClearMatches; a
// caller that waits must copy the group first, as MoveRoutine does.
const Matches* LevelManager::FindMatches(const Items::Item* item) const {
  for (const Matches& m : matches)
    for (auto& r : m.items)
      if (r.get() == item) return &m;
  return nullptr;
}

// Winning is tested before losing, so a last move that fills the targets completes the level even
// with movesLeft at 0. Null slots are passed over.
void LevelManager::CheckMovesAndTargets() {
  bool done = true;
  for (auto& slot : targetObjects)
    if (slot && !slot->IsDone()) done = false;
  if (gameState_ != GameState::Playing) return;
  if (engine::TagCount::Count(LevelHandle::kAnimatedTargetTag) > 0 && !done) return;
  if (done) SetGameState(GameState::CompleteLevel);
  // A last move still landing (a collectible falling to the bottom row) may
  // yet count: the loss waits for it.
  else if (movesLeft <= 0 && movesRunning == 0) {
    LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get();
    if (!f || !f->AnyFalling()) SetGameState(GameState::GameOver);
  }
}

void LevelManager::FinishDestroy() {
  if (LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get()) f->FallAndGenerateItems();
  destroyingBonusesList.clear();
}

void LevelManager::UpdateMovesAndScore() {
  if (minigameGameplayPanel) minigameGameplayPanel->UpdatePlayerScore(playerScore);
  if (movesLeftLabel) movesLeftLabel->SetText(fmt::format("{}", movesLeft));
}

void LevelManager::DestroySpriteEvent(const std::string& sprite, glm::vec2 position, Items::Item* item,
                                      std::function<void(bool)> callback) {
  OnDestroySprite.Raise(sprite, position, item, std::move(callback));
}

void LevelManager::UpdateTargets() {
  for (auto& slot : targetObjects)
    if (slot) slot->UpdateTargetFromField();
}

engine::Routine LevelManager::RegenLevelRoutine() {
  if (regenText) regenText->SetActive(true);
  co_await engine::Seconds{1};
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::Instance->noMatch);
  LevelHandle::Field* f = field ? field.get() : LevelHandle::Field::Instance.get();
  if (f) {
    std::vector<Items::Item*> pieces;
    for (auto& r : f->items)
      if (Items::Item* it = r.get(); it && std::find(pieces.begin(), pieces.end(), it) == pieces.end())
        pieces.push_back(it);
    engine::Ref<LevelManager> self(this);
    for (Items::Item* it : pieces) {
      if (it->gameObject().tag != "Item" || it->colorComponent.empty() || !it->colorComponent.front()) continue;
      engine::Ref<Items::ColorComponent> part = it->colorComponent.front();
      // The first callback recolours the piece; the second hides the notice and refills the board.
      // Both hold weak handles, as the colour part or the manager may be gone when they run.
      it->SqueezeAnimation(
          [part] {
            if (part) part->RandomizeColor({});
          },
          [self] {
            if (!self) return;
            if (self->regenText) self->regenText->SetActive(false);
            self->FinishDestroy();
          },
          0.3f);
    }
  }
  // The squeezes are started above but not awaited. This line is also reached when there is no
  // field, so the game does not stay in RegenLevel then.
  SetGameState(GameState::Playing);
}

}  // namespace Minigame_Match::Scripts

#include "minigames/match/LevelManager.h"

#include <charconv>

#include <fmt/format.h>

#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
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
    while (start <= tier.size()) {
      size_t end = tier.find(';', start);
      if (end == std::string::npos) end = tier.size();
      std::string_view part(tier.data() + start, end - start);
      int v = 0;
      auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
      if (ec == std::errc() && p == part.data() + part.size()) numbers.push_back(v);
      else engine::Log::Error(fmt::format("[Match] level tier \"{}\": \"{}\" is not a level number", tier, part));
      start = end + 1;
    }
    _levels.push_back(std::move(numbers));
  }
  bonusMatch = Scriptables::LoadBonusMatches();
}

void LevelManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void LevelManager::SetGameState(GameState state) {
  gameState_ = state;
  OnGamestateChanged.Raise(state);
  if (state == GameState::RegenLevel) StartRoutine(RegenLevelRoutine());
}

void LevelManager::ActivateItem(Items::Item* itemMatching) {
  if (!itemMatching) return;
  OnItemTouched.Raise(itemMatching);
  lastTouchPosition = itemMatching->transform().position();
}

void LevelManager::ClearMatches() {
  matches.clear();
  ++matchesGeneration;
}

void LevelManager::AddMatches() {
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

const Matches* LevelManager::FindMatches(const Items::Item* item) const {
  for (const Matches& m : matches)
    for (auto& r : m.items)
      if (r.get() == item) return &m;
  return nullptr;
}

void LevelManager::CheckMovesAndTargets() {
  bool done = true;
  for (auto& slot : targetObjects)
    if (slot && !slot->IsDone()) done = false;
  if (gameState_ != GameState::Playing) return;
  if (engine::TagCount::Count(LevelHandle::kAnimatedTargetTag) > 0 && !done) return;
  if (done) SetGameState(GameState::CompleteLevel);
  else if (movesLeft <= 0) SetGameState(GameState::GameOver);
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
  SetGameState(GameState::Playing);
}

}  // namespace Minigame_Match::Scripts

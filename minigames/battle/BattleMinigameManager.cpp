/*
 * Drives a battle from entry to exit and connects the combat rules to the scene's objects. Awake
 * fills the process-wide hooks; after the entry, StartDinoSelection shows the team panel,
 * StartGame builds the arena and starts the controller, and GameOver or EndGame shows the result,
 * removes the arena and gives experience. battleRunning_ ties these together: it is set once the
 * arena exists and cleared by CloseBattle, so a finished battle is not ended twice. The HUD icons
 * are redrawn from the controller's attack order, and the sound part keeps effects and music on
 * separate sources.
 */
#include "minigames/battle/BattleMinigameManager.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleHooks.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Minigame_Battle {

namespace {
engine::Ref<MinigameManager>& CurrentManager() {
  static engine::Ref<MinigameManager> instance;
  return instance;
}
engine::Ref<SoundManager>& CurrentSound() {
  static engine::Ref<SoundManager> instance;
  return instance;
}

// The scene's parts answer the rules through the hooks. The panels may not
// have woken yet (they start hidden): they are reached through the manager.
DinoSelectionPanel* Selection() {
  MinigameManager* m = MinigameManager::Instance();
  return m ? m->dinoSelectionPanel.get() : nullptr;
}
GameplayPanel* Hud() {
  MinigameManager* m = MinigameManager::Instance();
  engine::SceneObject* o = m ? m->gameplayPanel.get() : nullptr;
  return o ? o->GetComponent<GameplayPanel>() : nullptr;
}

// The lambdas capture nothing and look their object up at call time, so the slots can be bound
// before the panels exist and follow whichever manager is current. If the object is absent, a
// lookup gives nullptr, a question false, and an action does nothing.
void BindHooks() {
  BattleHooks& h = Hooks();
  h.getSelectedDino = [](int slot) -> Dedu* {
    DinoSelectionPanel* p = Selection();
    return p ? p->GetSelectedDino(slot) : nullptr;
  };
  h.getBorrowedDino = [](int slot) -> const FirestoreDino* {
    DinoSelectionPanel* p = Selection();
    return p ? p->GetBorrowedDino(slot) : nullptr;
  };
  h.getOpponentDino = [](int slot) -> const FirestoreDino* {
    DinoSelectionPanel* p = Selection();
    return p ? p->GetOpponentDino(slot) : nullptr;
  };
  h.initMeleeAttack = [](BattleDino* attacker, BattleDino* defender) {
    if (auto* a = BattleAnimationController::Instance()) a->InitMeleeAttack(attacker, defender);
  };
  h.isAttacking = [] {
    auto* a = BattleAnimationController::Instance();
    return a && a->IsAttacking;
  };
  h.clearSequences = [] {
    if (auto* a = BattleAnimationController::Instance()) a->Clear();
  };
  h.isBonusShown = [] {
    auto* a = BattleAnimationController::Instance();
    MinigameBonus* bonus = a ? a->minigameBonus.get() : nullptr;
    return bonus && bonus->IsShown();
  };
  h.refreshAttackOrder = [] {
    if (GameplayPanel* g = Hud()) g->RefreshAttackOrder();
  };
  h.gameOver = [] {
    if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
  };
  h.playDie = [] {
    if (SoundManager* s = SoundManager::Instance()) s->Die();
  };
  h.playCollectPowerup = [] {
    if (SoundManager* s = SoundManager::Instance()) s->CollectPowerup();
  };
}

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* p = o.get()) p->SetActive(on);
}
}  // namespace

// --- manager ---

MinigameManager* MinigameManager::Instance() { return CurrentManager().get(); }

void MinigameManager::Awake() {
  CurrentManager() = this;
  BindHooks();
}

void MinigameManager::InitGame() { RunEntry(); }

void MinigameManager::StartDinoSelection() {
  DinoSelectionPanel* panel = dinoSelectionPanel.get();
  if (!panel) return;
  panel->gameObject().SetActive(true);
  panel->Refresh();
}

// Goes through slots 0 to 2 and leaves out those without an own dino, so callers may dereference
// the entries. With own dinos in slots 0 and 2 and a borrowed card in slot 1 the result has two
// entries.
std::vector<Dedu*> MinigameManager::OwnDinos() const {
  std::vector<Dedu*> out;
  if (DinoSelectionPanel* panel = dinoSelectionPanel.get())
    for (int slot = 0; slot < 3; ++slot)
      if (Dedu* dino = panel->GetSelectedDino(slot)) out.push_back(dino);
  return out;
}

void MinigameManager::StartGame() {
  if (battleRunning_) return;
  if (DinoSelectionPanel* panel = dinoSelectionPanel.get()) panel->gameObject().SetActive(false);
  Show(gameplayPanel, true);
  engine::SceneObject* arena =
      engine::Engine::Get().HasTemplate(battleDinosTemplate) ? engine::Instantiate(battleDinosTemplate) : nullptr;
  if (!arena) {
    engine::Log::Error(fmt::format("{}No arena template \"{}\"", TAG, battleDinosTemplate));
    return;
  }
  battleDinos = arena;
  battleRunning_ = true;
  // The units are initialised and have their events attached before StartBattle, so the controller
  // starts with a complete arena.
  for (BattleDino* unit : arena->GetComponentsInChildren<BattleDino>(true)) {
    unit->Init();
    AttachBattleEvents(*unit);
  }
  if (BattleController* c = BattleController::Instance()) c->StartBattle();
  // Borrowed dinos have no needs. A team without own dinos keeps one empty
  // entry, so the drain does not fall back to the active dino.
  drainDinos.clear();
  for (Dedu* dino : OwnDinos()) drainDinos.emplace_back(dino->idle());
  if (drainDinos.empty()) drainDinos.emplace_back(nullptr);
  ApplyDrain(Minigame::RunStep::StartOfPlay);
  if (SoundManager* s = SoundManager::Instance()) s->PlayBackground();
  ShowMinigameTutorial();
}

// Shared end of GameOver and EndGame. It clears the controller, so whatever the result needs must
// be read before this call.
void MinigameManager::CloseBattle() {
  if (engine::SceneObject* arena = battleDinos.get()) engine::Destroy(arena);
  battleDinos = nullptr;
  if (BattleController* c = BattleController::Instance()) c->ClearBattle();
  // The slow-motion challenges go with the attack they belonged to.
  if (auto* a = BattleAnimationController::Instance()) {
    if (MinigameAttackButton* b = a->attackBulletTime.get()) b->Hide();
    if (MinigameBlock* block = a->blockBulletTime.get()) block->gameObject().SetActive(false);
  }
  battleRunning_ = false;
}

// The amount is not split: three own dinos each get the whole of it, and a team of borrowed cards
// gets nothing.
void MinigameManager::GiveExperience(bool win) {
  const constants_tsv& k = TSV::Data().constants;
  const int exp = win ? k.minigame_win_exp_add : k.minigame_defeat_exp_add;
  for (Dedu* dino : OwnDinos()) dino->AddExperience(static_cast<float>(exp));
}

void MinigameManager::GameOver() {
  if (!battleRunning_) return;
  Show(gameplayPanel, false);
  BattleController* c = BattleController::Instance();
  // Read while the controller still holds the battle, before CloseBattle clears it. Units left on
  // the player's side mean a win; with both sides empty, or no controller, it is a defeat.
  const bool playerWin = c && !c->playerDinoList.empty();
  // The summary, then the drain of the own dinos again (no effect while it runs).
  RunBattleResult(Minigame::RunStep::Loss, playerWin);
  CloseBattle();
  if (SoundManager* s = SoundManager::Instance()) s->StopBackground();
  GiveExperience(playerWin);
}

// The forfeit: it counts as a defeat whatever units are left, and gives the defeat experience.
void MinigameManager::EndGame() {
  if (!battleRunning_) return;
  Show(gameplayPanel, false);
  // A forfeit in slow motion: the summary's animation and save run at normal speed.
  if (BattleController* c = BattleController::Instance(); c && c->IsBulletTime) c->ToogleBulletTime();
  // The toggle above flips the state, so it is called only when slow motion is on; this line fixes
  // the scale at 1 in either case.
  engine::Time::SetTimeScale(1);
  RunBattleResult(Minigame::RunStep::End, false);
  if (SoundManager* s = SoundManager::Instance()) s->StopBackground();
  CloseBattle();
  GiveExperience(false);
}

// Runs only the result step; it does not check battleRunning_, remove an arena or call
// GiveExperience.
void MinigameManager::SimulateGame(bool playerWin) { RunBattleResult(Minigame::RunStep::Play, playerWin); }

void MinigameManager::ExitMinigame() {
  for (Dedu* dino : OwnDinos())
    if (DinoIdle* idle = dino->idle()) idle->StopMinigameIdle();
  // Written directly rather than toggled, so the end state is the same whether or not slow motion
  // was on. The time scale is then restored before leaving.
  if (BattleController* c = BattleController::Instance()) c->IsBulletTime = false;
  engine::Time::SetTimeScale(1);
  RunExit();
}

// --- attack order ---

void BattleDinoOrder::Init(BattleDino* unit) {
  _battleDino = unit;
  if (!unit) return;
  if (ui::Image* a = dinoAvatarImage.get())
    a->sprite = GameAssets::GetDinoAvatarSprite(unit->dinoType, static_cast<int>(DinoAge::ADULT));
  if (ui::Text* n = dinoNumberLabel.get()) n->SetText(std::to_string(unit->DinoNumber()));
}

void BattleDinoOrder::SetCurrent(bool current) {
  Show(currentBorder, current);
  Show(currentIcon, current);
}

// Only the border is asked, as SetCurrent switches border and icon together.
bool BattleDinoOrder::IsCurrent() const {
  engine::SceneObject* b = currentBorder.get();
  return b && b->activeSelf();
}

// Hides the icons first, so those beyond the present order stay hidden: with six icons and four
// units in heroAttackOrder, icons 0 to 3 show and 4 and 5 do not. Icon i belongs to entry i; a
// missing icon leaves its unit out instead of moving the others up.
void GameplayPanel::RefreshAttackOrder() {
  for (auto& icon : attackOrderList)
    if (BattleDinoOrder* o = icon.get()) {
      o->SetCurrent(false);
      o->gameObject().SetActive(false);
    }
  BattleController* c = BattleController::Instance();
  if (!c) return;
  size_t shown = 0;
  for (size_t i = 0; i < c->heroAttackOrder.size() && i < attackOrderList.size(); ++i) {
    BattleDinoOrder* o = attackOrderList[i].get();
    if (!o) continue;
    o->Init(c->heroAttackOrder[i].get());
    o->gameObject().SetActive(true);
    ++shown;
  }
  // A count above zero also means the list is not empty, which front() needs.
  if (shown > 0)
    if (BattleDinoOrder* first = attackOrderList.front().get()) first->SetCurrent(true);
}

// --- sound ---

SoundManager* SoundManager::Instance() { return CurrentSound().get(); }

void SoundManager::Awake() { CurrentSound() = this; }

// The settings are read here once; later plays go by the stored flags.
void SoundManager::Start() {
  soundEnabled = PlayerSettings::IsSoundEnabled();
  musicEnabled = PlayerSettings::IsMusicEnabled();
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->SetEnabled(musicEnabled);
}

void SoundManager::PlayBackground() {
  audio::AudioSource* loop = loopAudioSource.get();
  if (!loop || !musicEnabled) return;
  loop->SetEnabled(true);
  // A call while the track is playing lets it run on instead of starting it over.
  if (!loop->isPlaying()) loop->Play();
}

void SoundManager::PauseBackground() {
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->Pause();
}

void SoundManager::StopBackground() {
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->Stop();
}

void SoundManager::PlayShot(const std::string& clip) {
  audio::AudioSource* source = audioSource.get();
  if (!soundEnabled || clip.empty() || !source) return;
  source->PlayOneShot(clip);
}

}  // namespace Minigame_Battle

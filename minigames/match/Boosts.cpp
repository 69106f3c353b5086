/*
 * Takes a boost from the player's stock, keeps it armed until a piece is chosen, then carries it
 * out. A press runs SpendBoostGame, which lowers the stock, queues the type in the level manager
 * and raises OnSelected. ProceedBoost starts the boost and ends by unselecting the armed button,
 * which clears the queue; the shuffle goes there straight from the press. The hammer strikes
 * later, through a routine that ends in BoostAnimationFinished, while the torpedo and pot destroy
 * pieces through the trigger they carry. The buttons share one live list, in which a shot finds
 * the armed one.
 */
#include "minigames/match/Boosts.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "economy/ShopManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/records/MinigameData.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/GameEnums.h"
#include "minigames/match/BoostEffects.h"
#include "minigames/match/RocketEffect.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/Resources.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::Boosts {

using Items::Item;

namespace {

constexpr std::string_view kSettingsPath = "Settings/BoostSettings";
// Matches the length of the hammer's swing clip; if they differ, the piece breaks before or after
// the head comes down.
constexpr float kHammerDelay = 0.8f;
constexpr glm::vec3 kHammerOffset{1.5f, 0.5f, 0};
// The torpedo starts 0.3 below the aimed piece's height and rises to it while it crosses from -10
// to 8.
constexpr float kTorpedoStartX = -10, kTorpedoEndX = 8, kTorpedoDrop = 0.3f, kTorpedoTime = 1.2f;
constexpr float kPotStartY = 8, kPotEndY = -10, kPotSpeed = 15.5f;

// The buttons alive in the scene, in creation order: a shot unselects the
// first selected one found.
std::vector<engine::Ref<BoostButton>>& LiveButtons() {
  // A local static is built on first use, so the list exists however early it is asked for.
  static std::vector<engine::Ref<BoostButton>> buttons;
  return buttons;
}

// Empties the list whenever an engine is created, so it holds no buttons from an earlier one.
// Awake mentions the constant so that it counts as used.
const bool kResetStatics = [] {
  engine::Engine::OnCreated([] { LiveButtons().clear(); });
  return true;
}();

LevelManager* Manager() { return LevelManager::Instance.get(); }
// Prefers the level manager's field and falls back to the field's own instance. Either may be
// missing, so the caller must test for null.
LevelHandle::Field* Board() {
  LevelManager* lm = Manager();
  if (lm && lm->field) return lm->field.get();
  return LevelHandle::Field::Instance.get();
}

engine::SceneObject* CreateEffect(BoostType type, glm::vec3 at, const glm::quat& rotation) {
  const char* name = BoostEffectTemplate(type);
  engine::Engine& e = engine::Engine::Get();
  if (!*name || !e.HasTemplate(name)) {
    engine::Log::Warning(fmt::format("[Match] boost effect \"{}\" is missing: the boost acts without it", name));
    return nullptr;
  }
  engine::SceneObject* fx = engine::Instantiate(name);
  fx->transform().SetPosition(at);
  fx->transform().SetRotation(rotation);
  return fx;
}

void DestroyWhenArrived(tween::Tween t, engine::SceneObject* fx) {
  // The effect may be destroyed before its tween ends, so the callback holds a Ref and tests it.
  engine::Ref<engine::SceneObject> ref(fx);
  t.OnComplete([ref] {
    if (ref) engine::Destroy(ref.get());
  });
}

// The blow waits for the swing; it lands only on the board it was aimed at
// (a level completed meanwhile has put its pieces back in the pool, to be
// handed out again elsewhere).
engine::Routine HammerBlow(engine::Ref<Item> piece, engine::Ref<engine::SceneObject> effect,
                           std::shared_ptr<const LevelHandle::Level> aimedAt) {
  co_await engine::Seconds{kHammerDelay};
  LevelManager* lm = Manager();
  // The piece may be gone by now, in which case null is passed on and the move is still counted.
  // The effect is removed whether or not the blow landed.
  if (lm && lm->level == aimedAt) BoostButton::BoostAnimationFinished(BoostType::Hammer, piece.get());
  if (effect) engine::Destroy(effect.get());
}

void ArmTrigger(engine::SceneObject* fx, Vector2Int cell) {
  if (!fx) return;
  if (auto* trigger = fx->GetComponentInChildren<Items::BonusItems::RocketTrigger>(true)) trigger->StartTrigger(cell);
}

void Shuffle() {
  if (SoundManager* s = SoundManager::Instance.get()) s->Play(s->noMatch);
  LevelHandle::Field* f = Board();
  if (!f) return;
  // A piece may stand in more than one cell of the field, so duplicates are dropped first and each
  // piece is squeezed once.
  std::vector<Item*> pieces;
  for (auto& r : f->items)
    if (Item* it = r.get(); it && std::find(pieces.begin(), pieces.end(), it) == pieces.end()) pieces.push_back(it);
  for (Item* it : pieces) {
    // Pieces with another tag or without a colour part keep their place and look.
    if (it->gameObject().tag != "Item" || it->colorComponent.empty() || !it->colorComponent.front()) continue;
    engine::Ref<Items::ColorComponent> part = it->colorComponent.front();
    it->SqueezeAnimation(
        [part] {
          if (part) part->RandomizeColor({});
        },
        [] {
          if (LevelManager* lm = Manager()) lm->FinishDestroy();
        },
        0.3f);
  }
}

}  // namespace

const BoostParameters* BoostSettings::Find(BoostType type) const {
  for (const BoostParameters& p : boosts)
    if (p.boostType == type) return &p;
  return nullptr;
}

// The error is told once, though each button loads the settings in Start. With the empty fallback
// Find returns null and the button keeps its default parameters.
std::shared_ptr<const BoostSettings> LoadBoostSettings() {
  if (auto loaded = storage::Resources::Load<BoostSettings>(kSettingsPath)) return loaded;
  static bool told = false;
  if (!told) engine::Log::Error(fmt::format("[Match] boost settings \"{}\" are missing or unreadable", kSettingsPath));
  told = true;
  return std::make_shared<BoostSettings>();
}

const char* BoostName(BoostType type) {
  switch (type) {
    case BoostType::Rocket: return "Rocket";
    case BoostType::Bomb: return "Bomb";
    case BoostType::Pinwheel: return "Pinwheel";
    case BoostType::Hammer: return "Hammer";
    case BoostType::Torpedo: return "Torpedo";
    case BoostType::Pot: return "Pot";
    case BoostType::Random: return "Random";
    case BoostType::None: return "None";
  }
  return "None";
}

// The ids under which a boost's use is reported to analytics; kinds without a button give -1.
int BoostPowerupId(BoostType type) {
  switch (type) {
    case BoostType::Hammer: return 10;
    case BoostType::Torpedo: return 11;
    case BoostType::Pot: return 12;
    case BoostType::Random: return 13;
    default: return -1;
  }
}

// Points into the saved data itself, so writing through it changes the stock. Kinds that have no
// stock give null, which callers must test.
int* BoostStock(MinigameData& data, BoostType type) {
  switch (type) {
    case BoostType::Hammer: return &data.match_hammer;
    case BoostType::Torpedo: return &data.match_torpedo;
    case BoostType::Pot: return &data.match_pot;
    case BoostType::Random: return &data.match_randomize;
    default: return nullptr;
  }
}

const char* BoostEffectTemplate(BoostType type) {
  switch (type) {
    case BoostType::Hammer: return "Templates/booster_hammer_effect";
    case BoostType::Torpedo: return "Templates/rocket_booster";
    case BoostType::Pot: return "Templates/pot_booster";
    default: return "";
  }
}

// ---------------------------------------------------------------- button

void BoostButton::Awake() {
  (void)kResetStatics;
  LiveButtons().emplace_back(this);
}

void BoostButton::OnDestroy() {
  auto& live = LiveButtons();
  // Dead references are swept out along with this button.
  live.erase(std::remove_if(live.begin(), live.end(), [this](const auto& r) { return !r || r.get() == this; }),
             live.end());
}

void BoostButton::Start() {
  if (const BoostParameters* p = LoadBoostSettings()->Find(boostType)) parameters = *p;
}

void BoostButton::OnEnable() { UpdateCount(); }

// Sets the stock, the button's copy and the label together, so a change of stock goes through
// here. UpdateCount goes the other way: it reads the stock and writes nothing back.
void BoostButton::Count(int value) {
  count = value;
  if (int* stock = BoostStock(GameData::minigameData(), boostType)) *stock = value;
  if (guiCounter) guiCounter->SetText(fmt::format("{}", count));
}

void BoostButton::UpdateCount() {
  const int* stock = BoostStock(GameData::minigameData(), boostType);
  count = stock ? *stock : 0;
  if (guiCounter) guiCounter->SetText(fmt::format("{}", count));
}

bool BoostButton::IsLocked() const { return lockObject && lockObject->activeSelf(); }

void BoostButton::SpendBoostGame() {
  // The stock is checked first: once the selection took the last one, the
  // boost stays pending until a piece is tapped.
  if (IsLocked() || count < 1) return;
  // A second press takes the boost back: from a stock of 3, the first press leaves 2 and the
  // second restores 3. The use already reported to analytics is not withdrawn.
  if (selected) {
    Count(count + 1);
    Unselect();
    return;
  }
  // Set before OnSelected is raised, because the panel locks every button that is not selected.
  selected = true;
  Count(count - 1);
  AnalyticsManager::minigame_use_powerup_x(BoostPowerupId(boostType));
  if (LevelManager* lm = Manager()) lm->boostTypesGame.push_back(boostType);
  OnSelected.Raise();
  // The shuffle needs no aimed piece. It must come after OnSelected, since ProceedBoost unselects
  // the button and so unlocks the row again.
  if (boostType == BoostType::Random) ProceedBoost(BoostType::Random, nullptr);
}

// Toggles the selection without touching the stock, the saved data or the level manager's queues.
void BoostButton::SpendBoost() {
  if (selected) {
    selected = false;
    OnUnSelected.Raise();
  } else if (count >= 1) {
    selected = true;
    OnSelected.Raise();
  }
}

// Does not give the boost back: a cancelled press returns it before calling this, and after a shot
// it stays spent.
void BoostButton::Unselect() {
  selected = false;
  if (LevelManager* lm = Manager()) {
    lm->boostTypes.clear();
    lm->boostTypesGame.clear();
  }
  OnUnSelected.Raise();
}

// The lock picture's active state is the lock itself, as IsLocked reads it. A button without a
// lock object can't be locked.
void BoostButton::Lock() {
  if (lockObject) lockObject->SetActive(true);
}

void BoostButton::Unlock() {
  if (lockObject) lockObject->SetActive(false);
}

// Without a piece, the aimed boosts start nothing, yet the shop is still told and the armed button
// is still unselected.
void BoostButton::ProceedBoost(BoostType boostType, Item* item) {
  LevelManager* lm = Manager();
  switch (boostType) {
    case BoostType::Hammer:
      if (item && lm) {
        engine::SceneObject* fx = CreateEffect(boostType, item->transform().position() + kHammerOffset, glm::quat(1, 0, 0, 0));
        // The level is remembered at the shot, so the routine can tell whether the board has
        // changed by the time the blow lands. It runs on the level manager, not on the effect, and
        // so goes on when there is no effect.
        lm->StartRoutine(HammerBlow(engine::Ref<Item>(item), engine::Ref<engine::SceneObject>(fx), lm->level));
      }
      break;
    case BoostType::Torpedo:
      if (item) {
        const float y = item->transform().position().y;
        engine::SceneObject* fx = CreateEffect(boostType, {kTorpedoStartX, y - kTorpedoDrop, 0},
                                               glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
        if (fx) DestroyWhenArrived(tween::Move(fx->transform(), {kTorpedoEndX, y, 0}, kTorpedoTime), fx);
        ArmTrigger(fx, item->pos);
      }
      break;
    case BoostType::Pot:
      if (item) {
        const float x = item->transform().position().x;
        engine::SceneObject* fx = CreateEffect(boostType, {x, kPotStartY, 0}, glm::quat(1, 0, 0, 0));
        // The pot covers 18 units at 15.5 a second, about 1.16 s, at an even pace.
        if (fx)
          DestroyWhenArrived(
              tween::Move(fx->transform(), {x, kPotEndY, 0}, (kPotStartY - kPotEndY) / kPotSpeed).SetEase(tween::Ease::Linear),
              fx);
        ArmTrigger(fx, item->pos);
      }
      break;
    case BoostType::Random:
      Shuffle();
      break;
    default:
      break;
  }
  if (ShopManager* shop = ShopManager::Instance())
    shop->SpecialOfferTrigger_MinigamePowerups(static_cast<int>(MinigameType::MATCH));
  // Works on a copy, as Unselect raises handlers that may change the live list. One button is
  // enough, because the panel locks the rest while one is armed.
  for (const auto& b : std::vector<engine::Ref<BoostButton>>(LiveButtons()))
    if (b && b->selected) {
      b->Unselect();
      break;
    }
}

void BoostButton::BoostAnimationFinished(BoostType boostType, Item* item) {
  if (boostType != BoostType::Hammer) return;
  // The move is counted before the piece is tested, so a blow that finds nothing still counts.
  if (LevelManager* lm = Manager()) ++lm->moveCounter;
  // A piece taken meanwhile (back in the pool) is left alone.
  if (!item || !item->gameObject().activeInHierarchy()) return;
  // An item lying over the piece takes the blow in its place. A piece that can't explode passes it
  // on to the obstacles instead.
  if (Items::OverlapItem* overlay = item->overlapItem()) overlay->DestroyItemStart(false, 0, false, {}, false);
  else if (item->explodable) item->DestroyItemStart(false, 0, false, {}, false);
  else item->DestroyObstacles(item);
}

// ---------------------------------------------------------------- panel

void BoostPanel::Selected() {
  // Relies on the pressed button having marked itself selected before its event; otherwise it
  // would be locked too.
  for (auto& b : buttons)
    if (b && !b->selected) b->Lock();
}

void BoostPanel::UnSelected() {
  // Unlocks every button, whatever locked it.
  for (auto& b : buttons)
    if (b) b->Unlock();
}

}  // namespace Minigame_Match::Scripts::Boosts

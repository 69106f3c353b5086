/*
 * Gives the special pieces their own reactions to being hit and, for jelly, to the end of a move.
 * A hit enters through DestroyItemStart or, for an obstacle, DestroyObstacle; the overrides decide
 * whether it counts and call the Base versions when the ordinary destruction should run. Board and
 * match are reached through Field::Instance and LevelManager::Instance, which are tested because
 * either may be absent. ItemTypeChanger swaps one piece for another in the same cell, and jelly
 * uses it to grow.
 */
#include "minigames/match/Pieces.h"

#include <algorithm>

#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/LinqUtils.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Square.h"
#include "minigames/match/Targets.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::Items {

using LevelHandle::Field;

// Shared by all jellies: the first says one was destroyed this move, the second that the spreading
// step has already run.
bool JellySpreading::jellyDestroyed = false;
bool JellySpreading::jellySpreaded = false;

namespace {
const bool kResetJelly = [] {
  engine::Engine::OnCreated([] {
    JellySpreading::jellyDestroyed = false;
    JellySpreading::jellySpreaded = false;
  });
  return true;
}();
}  // namespace

// ---------------------------------------------------------------- box

void Box::DestroyItemStart(bool noScore, float delay, bool noEffect, const std::string& effectName,
                           bool destroyAround) {
  if (animator) animator->SetTrigger("fish");
  BaseDestroyItemStart(noScore, delay, noEffect, effectName, destroyAround);
}

// ---------------------------------------------------------------- jelly

void JellySpreading::OnActivate() {
  (void)kResetJelly;
  // Each active jelly subscribes, so these handlers run once per jelly. They touch only static
  // state, which makes the repeats harmless.
  startSub_ = LevelManager::OnStartMove.Add([] {
    jellyDestroyed = false;
    jellySpreaded = false;
  });
  afterSub_ = LevelManager::OnAfterMove.Add([] { SpreadAfterMove(); });
}

void JellySpreading::OnDeactivate() {
  // Without this, a jelly that is pooled and activated again would leave its old subscriptions
  // behind.
  LevelManager::OnStartMove.Remove(startSub_);
  LevelManager::OnAfterMove.Remove(afterSub_);
}

void JellySpreading::DestroyItemStart(bool noScore, float /*delay*/, bool noEffect, const std::string& /*effectName*/,
                                      bool /*destroyAround*/) {
  if (!gameObject().activeSelf()) return;
  // Destroying any jelly during a move cancels the spreading after it.
  jellyDestroyed = true;
  BaseDestroyItemStart(noScore, 0, noEffect, {}, false);
}

void JellySpreading::DestroyObstacle(Item* itemDestroyed) {
  BaseDestroyObstacle(itemDestroyed);
  // The base reaction may already have destroyed it (a jelly marked as an
  // obstacle); the start ignores a piece back in the pool.
  DestroyItemStart();
}

void JellySpreading::SpreadAfterMove() {
  if (jellyDestroyed || jellySpreaded) return;
  // Set before the search, so the calls from the other jellies return at once even when no jelly
  // finds room to grow.
  jellySpreaded = true;
  Field* f = Field::Instance.get();
  if (!f) return;
  std::vector<JellySpreading*> jellies;
  for (auto& ref : f->items) {
    auto* j = dynamic_cast<JellySpreading*>(ref.get());
    // Keeps each jelly once, even if the board's list refers to it from several entries.
    if (j && j->gameObject().activeSelf() && std::find(jellies.begin(), jellies.end(), j) == jellies.end())
      jellies.push_back(j);
  }
  // Jellies with the larger y try first; the stable sort keeps the board's order among equals.
  std::stable_sort(jellies.begin(), jellies.end(), [](auto* a, auto* b) { return a->pos.y > b->pos.y; });
  for (JellySpreading* jelly : jellies) {
    std::vector<Item*> neighbours;
    for (auto d : Field::around) {
      Vector2Int p{jelly->pos.x + d.x, jelly->pos.y + d.y};
      Item* n = f->GetItem(p);
      // A piece covered by an overlay cannot be turned into jelly.
      if (n && !n->overlapItem()) neighbours.push_back(n);
    }
    for (Item* n : Utils::LinqUtils::Randomize(neighbours)) {
      if (!n->simpleItem) continue;
      auto* changer = n->GetComponent<ItemTypeChanger>();
      if (!changer) continue;
      Item* grown = changer->SetType("JellySpreading", false);
      if (grown) {
        engine::Transform& t = grown->transform();
        glm::vec3 full = t.localScale();
        // The full scale is read first, then the new jelly starts at zero and grows to it over
        // half a second.
        t.SetLocalScale(glm::vec3(0));
        tween::Scale(t, full, 0.5f);
      }
      if (LevelManager::Instance) LevelManager::Instance->UpdateTargets();
      // One growth ends the step; a jelly with no suitable neighbour passes the turn to the next.
      return;
    }
  }
}

// ---------------------------------------------------------------- aquarium

void Aquarium::DestroyItemStart(bool, float, bool, const std::string&, bool) { DestroyObstacle(this); }

// Direct hits are routed here as well. The base destruction is never called, so the aquarium stays
// on the board and gives a fish per counted hit.
void Aquarium::DestroyObstacle(Item* /*itemDestroyed*/) {
  LevelManager* lm = LevelManager::Instance.get();
  if (!lm) return;
  LevelHandle::TargetObject* slot = nullptr;
  // Takes the first target whose goal lists the fish sprite; empty slots are skipped.
  for (auto& s : lm->targetObjects) {
    const LevelHandle::TargetSprite* goal = s ? s->TargetBind() : nullptr;
    if (goal && std::find(goal->sprites.begin(), goal->sprites.end(), fishSprite) != goal->sprites.end()) {
      slot = s.get();
      break;
    }
  }
  // Once the fish goal is met, or when there is none, a hit has no sound, fish or animation.
  if (!slot || slot->IsDone()) return;
  if (auto* src = dynamic_cast<audio::AudioSource*>(audioSource.get())) src->Play();
  lm->DestroySpriteEvent(fishSprite, glm::vec2(transform().position()), this, {});
  if (!fishEffect.empty() && engine::Engine::Get().HasTemplate(fishEffect)) {
    if (engine::SceneObject* fish = engine::Instantiate(fishEffect))
      fish->transform().SetPosition(transform().position() + glm::vec3(0, 1, 0));
  }
  if (animator) animator->SetTrigger("fish");
}

// ---------------------------------------------------------------- snail

void Snail::DestroyItemStart(bool noScore, float delay, bool noEffect, const std::string& effectName,
                             bool destroyAround) {
  if (hp >= 1) {
    int moves = LevelManager::Instance ? LevelManager::Instance->moveCounter : 0;
    // Allows one hit per move: with the stamp at 5 and the counter at 5 the hit is ignored, and at
    // 6 it counts. A stamp of 0 means not hit yet, so it never blocks.
    if (latestMoveCounter >= moves && latestMoveCounter > 0) return;
    latestMoveCounter = moves;
    DestroyObstacle(this);
    return;
  }
  // Reached only with hp below 1. Clearing the stamp lets a snail reused from the pool take its
  // first hit.
  latestMoveCounter = 0;
  BaseDestroyItemStart(noScore, delay, noEffect, effectName, destroyAround);
}

void Snail::DestroyObstacle(Item* itemDestroyed) {
  // A neighbour's destruction is a hit like any other: one per move, so a
  // group of two beside the snail costs it one hp, not both.
  if (itemDestroyed != this) {
    // Skipped when the snail passes itself, because DestroyItemStart has just stamped this move
    // and the check would refuse its own hit.
    int moves = LevelManager::Instance ? LevelManager::Instance->moveCounter : 0;
    if (hp >= 1 && latestMoveCounter >= moves && latestMoveCounter > 0) return;
    latestMoveCounter = moves;
  }
  // From hp 2, the first hit leaves 1 and wakes the snail; the second leaves 0 and goes to the
  // base reaction.
  --hp;
  if (hp > 0) {
    if (auto* src = dynamic_cast<audio::AudioSource*>(GetComponent<audio::AudioSource>())) src->Play();
    if (eyeAnimator) eyeAnimator->SetTrigger("wake");
  } else {
    BaseDestroyObstacle(itemDestroyed);
  }
  if (animator) animator->SetTrigger("scale");
}

// ---------------------------------------------------------------- overlay

Item* OverlapItem::ItemUnder() const {
  Field* f = Field::Instance.get();
  return f ? f->GetItem(pos) : nullptr;
}

void OverlapItem::ActivateItem() {
  if (Item* under = ItemUnder()) under->ActivateItem();
}

void OverlapItem::DestroyItemStart(bool, float, bool, const std::string&, bool) {
  // The hit goes to the covered piece; the overlay is removed directly only when its cell holds
  // none.
  if (Item* under = ItemUnder()) under->DestroyItemStart();
  else DestroyObstacle(this);
}

void OverlapItem::DestroyObstacle(Item* item) {
  if (!gameObject().activeSelf()) return;
  Field* f = Field::Instance.get();
  if (LevelManager::Instance)
    LevelManager::Instance->DestroySpriteEvent(FirstSprite(), glm::vec2(transform().position()), this, {});
  if (f && index >= 0 && static_cast<size_t>(index) < f->overlapItems.size()) {
    // The slot is cleared only if it still refers to this overlay, so one placed there since is
    // kept.
    if (f->overlapItems[index] == this) f->overlapItems[index].reset();
    if (auto* sq = f->squares[index].get(); sq && sq->overlapItem == this) sq->overlapItem.reset();
  }
  // The overlay may have blocked touch on the piece below, so removing it gives touch back.
  if (Item* under = ItemUnder()) under->touchable = true;
  BaseDestroyObstacle(item);
  if (Pool::ObjectPooler::Instance) Pool::ObjectPooler::Instance->PutBack(&gameObject());
  else gameObject().SetActive(false);
}

// ---------------------------------------------------------------- type changer

void ItemTypeChanger::Awake() { item_ = GetComponent<Item>(); }

Item* ItemTypeChanger::SetType(const std::string& name, bool hideInstantly) {
  Item* old = item_.get();
  Field* f = Field::Instance.get();
  if (!old || !f) return nullptr;
  // Index, position and colour are copied before the old piece is removed, since removal may reset
  // them.
  int index = old->index;
  Vector2Int pos = old->pos;
  int color = old->Color();
  if (hideInstantly) {
    f->DeleteItem(old);
    if (Pool::ObjectPooler::Instance) Pool::ObjectPooler::Instance->PutBack(&old->gameObject());
    else old->gameObject().SetActive(false);
  } else {
    // The old piece goes without score, delay or effect, as it is being replaced and not matched.
    old->DestroyItemStart(true, 0, true);
  }
  Item* made = f->CreateItem(name, index, pos);
  // The cast also yields null when no piece was made, so a failed creation passes through and the
  // caller gets null.
  if (auto* b = dynamic_cast<BonusItem*>(made); b && b->type == BonusItemTypes::Pinwheel) made->Color(color);
  return made;
}

}  // namespace Minigame_Match::Scripts::Items

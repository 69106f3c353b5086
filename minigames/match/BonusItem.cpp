/*
 * Holds what all match bonuses share: resetting a reused piece, guarding against a second
 * activation, and pairing a tapped bonus with a neighbouring one. A tap or a hit enters through
 * ActivateBonus, where BaseActivateBonus decides whether the piece acts alone, is already done, or
 * joins a partner. Pairs go on to CheckDoubleBonus, which picks the side that leads and starts its
 * animation, and the board then carries out the combined effect. The callback travels along the
 * whole way, because whoever waits for the bonus waits on it.
 */
#include <memory>

#include "economy/DailyTasksManager.h"
#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::Items {

using LevelHandle::Field;

// The flag is behind a shared pointer, so all copies of the returned function count as one:
// whichever is called first fires. An empty callback is accepted.
std::function<void()> BonusItem::Once(std::function<void()> callback) {
  auto fired = std::make_shared<bool>(false);
  return [fired, callback = std::move(callback)] {
    // The flag is set before the callback runs, so a callback that leads back here is stopped too.
    if (*fired) return;
    *fired = true;
    if (callback) callback();
  };
}

// Records how the children stand when the piece is first made. Effects move and scale them, and
// OnActivate uses the record to undo that when the piece is used again.
void BonusItem::OnCreate() {
  bonus = this;
  childTransformsPositions.clear();
  childTransformsScale.clear();
  for (auto* child : gameObject().children()) {
    childTransformsPositions.push_back(child->transform().localPosition());
    childTransformsScale.push_back(child->transform().localScale());
  }
}

void BonusItem::OnActivate() {
  activated = false;
  doubleBonus = false;
  auto& children = gameObject().children();
  // Bounded by both lists: children added after creation have no recorded pose and stay as they
  // are.
  for (size_t i = 0; i < children.size() && i < childTransformsPositions.size(); ++i) {
    children[i]->transform().SetLocalPosition(childTransformsPositions[i]);
    children[i]->transform().SetLocalScale(childTransformsScale[i]);
  }
}

// True means the calling kind should carry out its own effect and see to the callback. False means
// the callback was already called or has gone to the pair, so the caller must not call it again.
bool BonusItem::BaseActivateBonus(bool byTouch, const std::function<void()>& callback) {
  // Overlapping effects reach the same bonus: the later ones only learn
  // that it is done, so every wait on it ends.
  if (activated) {
    if (callback) callback();
    return false;
  }
  // Set before anything else happens, so a chain of effects that comes back to this piece ends in
  // the branch above.
  activated = true;
  std::vector<BonusItem*> neighbours;
  if (Field* f = Field::Instance.get())
    for (Item* n : f->GetItemsCross(*this))
      if (n && n->bonus && n->bonus.get() != this && n->gameObject().activeInHierarchy()) neighbours.push_back(n->bonus.get());
  // Only a tap forms a pair. A bonus set off by a hit acts alone, even with other bonuses beside
  // it.
  if (!neighbours.empty() && byTouch) {
    // A tap handed on to a pinwheel was counted by the piece tapped.
    if (!tapCounted_) {
      if (LevelManager* lm = LevelManager::Instance.get()) ++lm->moveCounter;
      if (DailyTasksManager* tasks = DailyTasksManager::Instance())
        tasks->AddMinigameMoveCount(static_cast<int>(MinigameType::MATCH));
    }
    tapCounted_ = false;
    // The upper bound is exclusive: with three neighbours the index is 0, 1 or 2.
    BonusItem* second = neighbours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(neighbours.size())))];
    doubleBonus = true;
    CheckDoubleBonus(second, callback);
    return false;
  }
  if (!activateSound.empty() && SoundManager::Instance) SoundManager::Instance->PlayLimitSound(activateSound);
  return true;
}

// The plain version has no effect of its own and reports its end at once; the kinds override it.
void BonusItem::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (BaseActivateBonus(byTouch, callback) && callback) callback();
}

// Picks who leads the pair. Bombs and rockets lead among themselves, a tapped pinwheel leads any
// partner, and a pinwheel as partner takes over the lead.
void BonusItem::CheckDoubleBonus(BonusItem* second, std::function<void()> callback) {
  if (!second) {
    if (callback) callback();
    return;
  }
  if (OverlapItem* o = second->overlapItem()) o->destroyWithItem = true;
  // The partner is part of this activation: a hit on it must not set it off alone.
  second->activated = true;
  second->doubleBonus = true;
  using T = BonusItemTypes;
  T a = type, b = second->type;
  // Two bombs must be tested first: they also match the mixed case below, which would give them
  // 0.3 seconds and not 0.5.
  if (a == T::Bomb && b == T::Bomb) DoubleBonusStartAnimation(second, std::move(callback), 0.5f);
  else if ((a == T::Bomb || a == T::Rocket) && (b == T::Bomb || b == T::Rocket))
    DoubleBonusStartAnimation(second, std::move(callback), 0.3f);
  else if (a == T::Pinwheel) DoubleBonusStartAnimation(second, std::move(callback), 0.3f);
  else if (b == T::Pinwheel) {
    // The pinwheel takes over as if tapped and picks its own partner.
    second->activated = false;
    second->doubleBonus = false;
    second->tapCounted_ = true;
    second->ActivateBonus(true, std::move(callback));
    // BaseActivateBonus clears the mark only when it finds a partner; this covers the other ways
    // out, so a later tap is counted again.
    second->tapCounted_ = false;
  } else {
    glm::vec3 mid = (transform().position() + second->transform().position()) * 0.5f;
    tween::Move(transform(), mid, 0.5f);
    // Either piece may be gone when the move ends. The references show that, and the callback is
    // still called if the first piece is missing.
    engine::Ref<BonusItem> self(this), other(second);
    tween::Move(second->transform(), mid, 0.5f).OnComplete([self, other, callback] {
      if (self) self->ActivateDoubleBonus(other.get(), callback);
      else if (callback) callback();
    });
  }
}

// Hands the pair to the board once the pieces have met. For a pinwheel pair the pinwheel is passed
// first, whichever of the two was tapped.
void BonusItem::ActivateDoubleBonus(BonusItem* second, std::function<void()> callback) {
  Field* f = Field::Instance.get();
  if (!f || !second) {
    if (callback) callback();
    return;
  }
  using T = BonusItemTypes;
  T a = type, b = second->type;
  if ((a == T::Rocket && b == T::Bomb) || (a == T::Bomb && b == T::Rocket)) f->DestroyBombRocket(this, second, callback);
  else if (a == T::Rocket && b == T::Rocket) f->DestroyRocketRocket(this, second, callback);
  else if (a == T::Bomb && b == T::Bomb) f->DestroyBombBomb(transform().position(), this, second, callback);
  else if (a == T::Pinwheel) f->StartRoutine(f->DestroyPinWheel(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(second), callback));
  else if (b == T::Pinwheel) f->StartRoutine(f->DestroyPinWheel(engine::Ref<BonusItem>(second), engine::Ref<BonusItem>(this), callback));
  else f->StartRoutine(f->DestroyPinWheel(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(second), callback));
}

void BonusItem::DoubleBonusStartAnimation(BonusItem*, std::function<void()>, float) {}
void BonusItem::AnimateBonus(glm::vec3, std::function<void()>) {}

// The returned test keeps bare pointers and compares them without reading through them, so they
// must still stand for the same pieces when it is used.
std::function<bool(const Item*)> BonusItem::NotAnyIsBonus(const Item* first, const Item* second) {
  return [first, second](const Item* it) { return it && it->explodable && it != first && it != second; };
}

void BonusItem::DestroyItemStart(bool, float, bool, const std::string&, bool) {
  // A hit sets the bonus off; once it has gone off further hits are ignored.
  if (activated) return;
  engine::Ref<BonusItem> self(this);
  // Once is needed because a kind may report its end by several routes; a pinwheel's routine hands
  // on the callback, calls it, and calls it again from its guard.
  ActivateBonus(false, Once([self] {
    // The kind may have finished itself already.
    if (!self || !self->gameObject().activeSelf()) return;
    self->DestroyItemFinish();
  }));
}

}  // namespace Minigame_Match::Scripts::Items

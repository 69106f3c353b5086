/*
 * Runs the goal slots: a container routine waits for the field's goals and binds them to slots in
 * order, and each enabled slot listens to the level manager's destroy event. When a destroyed
 * piece matches the slot's goal, a spinning sprite shrinks away, and at its end the number falls
 * and the level manager checks moves and targets. The number goes down by one, or is counted
 * afresh from the field for goals with countFromField. Changes of the number pass through Refresh,
 * which keeps the label, the check mark and the done flag in step.
 */
#include "minigames/match/Targets.h"

#include <algorithm>

#include <fmt/format.h>

#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TagCount.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::LevelHandle {

using Items::Item;

engine::Ref<TargetContainer> TargetContainer::Instance;

// ---------------------------------------------------------------- slot

void TargetObject::OnEnable() {
  // The handler holds a Ref, not a bare this, so an event that arrives after the slot is gone does
  // nothing. OnDisable needs sub_ to end the subscription.
  engine::Ref<TargetObject> self(this);
  sub_ = LevelManager::OnDestroySprite.Add(
      [self](std::string sprite, glm::vec2 p, Item* item, std::function<void(bool)> callback) {
        if (self) self->OnCheck(sprite, p, item, std::move(callback));
      });
}

void TargetObject::OnDisable() { LevelManager::OnDestroySprite.Remove(sub_); }

void TargetObject::TargetBind(const TargetSprite& goal) {
  targetBind_ = goal;
  // Has to be set before UpdateTargetFromField, which returns at once for an unbound slot; goals
  // without countFromField keep the level's number.
  bound_ = true;
  _count = goal.count;
  Refresh();
  UpdateTargetFromField();
  if (checkIcon) checkIcon->SetActive(_count <= 0);
  if (amountLabel) amountLabel->gameObject().SetActive(_count > 0);
}

void TargetObject::Count(int c) {
  _count = c;
  Refresh();
}

void TargetObject::Refresh() {
  if (amountLabel) amountLabel->SetText(fmt::format("{} <size=70%>X", _count));
  // Anything at or below 0 is done: two sprites launched while the number is 1 bring it to -1, and
  // the goal must still read as finished.
  _isDone = _count <= 0;
  if (checkIcon) checkIcon->SetActive(_isDone);
  if (amountLabel) amountLabel->gameObject().SetActive(!_isDone);
}

int TargetObject::RecountFromField() const {
  Field* f = Field::Instance.get();
  if (!f) return _count;
  // The same item can turn up in several entries of items; gathering it once keeps it from being
  // counted for each.
  std::vector<Item*> pieces;
  for (auto& r : f->items)
    if (Item* it = r.get(); it && it->gameObject().activeSelf() &&
                            std::find(pieces.begin(), pieces.end(), it) == pieces.end())
      pieces.push_back(it);
  std::vector<Item*> overlays;
  for (auto& r : f->overlapItems)
    if (Item* o = r.get(); o && o->gameObject().activeSelf()) overlays.push_back(o);
  const TargetSprite& g = targetBind_;
  auto isGoalSprite = [&](const std::string& s) {
    return !s.empty() && std::find(g.sprites.begin(), g.sprites.end(), s) != g.sprites.end();
  };
  int n = 0;
  // With a template the object names decide, otherwise the pictures. Either way overlays are
  // looked at only when no piece matched: 3 pieces and 2 overlays give 3, no pieces and 2 overlays
  // give 2.
  if (!g.template_.empty()) {
    for (Item* it : pieces) n += it->gameObject().name() == g.template_;
    if (n == 0)
      for (Item* o : overlays) n += o->gameObject().name() == g.template_;
    return n;
  }
  for (Item* it : pieces)
    for (auto& r : it->sr) n += r && isGoalSprite(r->sprite);
  if (n == 0)
    for (Item* o : overlays) n += isGoalSprite(o->FirstSprite());
  return n;
}

void TargetObject::UpdateTargetFromField() {
  if (!bound_ || !targetBind_.countFromField || !IsUpdatable) return;
  _count = RecountFromField();
  Refresh();
}

engine::SceneObject* TargetObject::CreateSprite(const std::string& sprite, glm::vec2 position, int order) {
  engine::SceneObject* o = engine::SceneObject::Create("target_sprite");
  auto* r = o->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = "UI";
  r->sortingOrder = order;
  engine::TagCount::Tag(*o, kAnimatedTargetTag);
  o->transform().SetPosition({position.x, position.y, 0});
  return o;
}

void TargetObject::OnCheck(const std::string& sprite, glm::vec2 position, Item* item,
                           std::function<void(bool)> callback) {
  if (!bound_ || !item) return;
  const TargetSprite& g = targetBind_;
  std::string s = sprite;
  auto* editor = item->GetComponent<Items::IconEditor>();
  std::string slotPicture = targetImage ? targetImage->sprite : std::string();
  // A template goal also accepts a piece whose first icon is the slot's own picture; the flyer
  // then shows that picture instead of the reported sprite.
  bool byTemplate = !g.template_.empty() && editor && !editor->icon.empty() && editor->icon.front() == slotPicture;
  if (byTemplate) s = slotPicture;
  bool counts = std::find(g.sprites.begin(), g.sprites.end(), s) != g.sprites.end() || byTemplate;
  if (counts && _count > 0) {
    // Marks the item so that another slot, which doesn't count it, won't also drop it through the
    // branch below.
    item->fallAnimated = true;
    engine::SceneObject* flyer = CreateSprite(s, position, 10);
    engine::Ref<engine::SceneObject> flyerRef(flyer);
    engine::Ref<TargetObject> self(this);
    tween::Rotate(flyer->transform(), {0, 0, -1000}, 0.5f, tween::RotateMode::FastBeyond360);
    tween::Scale(flyer->transform(), 0.0f, 0.5f).OnComplete([self, flyerRef, callback] {
      // The new number is set before CheckMovesAndTargets, so the check sees it. The callback and
      // the flyer's removal go ahead even if the slot is gone.
      if (self) {
        self->Count(self->targetBind_.countFromField ? self->RecountFromField() : self->_count - 1);
        if (LevelManager::Instance) LevelManager::Instance->CheckMovesAndTargets();
      }
      if (callback) callback(false);
      if (flyerRef) engine::Destroy(flyerRef.get());
    });
    return;
  }
  if (!counts && item->fallAfter && !item->fallAnimated) {
    item->fallAnimated = true;
    engine::SceneObject* faller = CreateSprite(sprite, position, 10);
    if (auto* icon = item->gameObject().GetComponentInChildren<Items::Icon>()) {
      engine::SceneObject* child = engine::SceneObject::Create("icon", faller);
      auto* r = child->AddComponent<scene3d::SpriteRenderer>();
      r->sprite = icon->spriteRenderer ? icon->spriteRenderer->sprite : std::string();
      r->sortingOrder = 11;
    }
    glm::vec3 p = item->transform().position();
    float rr = engine::Random::Range(0.1f, 0.5f);
    engine::Ref<engine::SceneObject> ref(faller);
    tween::Rotate(faller->transform(), {0, 0, -1000}, 1.4f, tween::RotateMode::FastBeyond360);
    tween::Move(faller->transform(), {p.x * (1 - rr), p.y - 8, p.z}, 0.7f)
        .SetEase(tween::Ease::InQuart)
        .OnComplete([ref] {
          if (ref) engine::Destroy(ref.get());
        });
  }
}

void TargetObjectFail::Update() {
  if (Count() <= 0) gameObject().SetActive(false);
}

// ---------------------------------------------------------------- container

void TargetContainer::Awake() { Instance = this; }

void TargetContainer::PrepareTargets() { StartRoutine(FillSlots()); }

engine::Routine TargetContainer::FillSlots() {
  co_await engine::Until{[] { return static_cast<bool>(Field::Instance); }};
  co_await engine::Until{[] { return Field::Instance && !Field::Instance->targets.empty(); }};
  for (auto& slot : targetObjectList)
    if (slot) {
      slot->gameObject().SetActive(false);
      // Count(0) also marks the slot as done, so a slot left without a goal doesn't read as open.
      slot->Count(0);
    }
  std::vector<TargetSprite> goals = Field::Instance->targets;
  for (size_t i = 0; i < goals.size(); ++i) {
    if (i >= targetObjectList.size() || !targetObjectList[i]) {
      engine::Log::Error(fmt::format("[Match] goal {} has no slot", i + 1));
      break;
    }
    TargetObject* slot = targetObjectList[i].get();
    slot->gameObject().SetActive(true);
    slot->TargetBind(goals[i]);
    // OnCheck compares icons with this picture, so it takes part in matching and not just in
    // display.
    if (slot->targetImage && !goals[i].sprites.empty()) slot->targetImage->sprite = goals[i].sprites.front();
    if (LevelManager::Instance) LevelManager::Instance->targetObjects.emplace_back(slot);
  }
}

}  // namespace Minigame_Match::Scripts::LevelHandle

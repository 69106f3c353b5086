#include "minigames/match/RocketEffect.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "minigames/match/BonusItems.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Renderer.h"
#include <glm/gtc/quaternion.hpp>

namespace Minigame_Match::Scripts::Items::BonusItems {

using LevelHandle::Field;

namespace {
Field* Board() { return Field::Instance.get(); }
}  // namespace

// ---------------------------------------------------------------- trigger

void RocketTrigger::Awake() {
  if (!box) box = GetComponent<physics::BoxCollider2D>();
  if (box) box->SetEnabled(false);
}

void RocketTrigger::StartTrigger(BonusRocketEffectData* effect) {
  thisBonusParent = effect;
  Field* f = Board();
  items.assign(f ? static_cast<size_t>(f->size.x * f->size.y) : 0, false);
  level_ = LevelManager::Instance ? LevelManager::Instance->level : nullptr;
  start = true;
  if (box) box->SetEnabled(true);
}

void RocketTrigger::Finish() {
  start = false;
  if (box) box->SetEnabled(false);
}

void RocketTrigger::Update() {
  if (!start) return;
  engine::Transform& t = transform();
  glm::vec3 step = glm::vec3(dir, 0.0f) * speed * static_cast<float>(engine::Time::deltaTime());
  t.SetLocalPosition(t.localPosition() + step);
}

void RocketTrigger::CheckItem(physics::Collider2D& collider) {
  if (!start || !LevelManager::Instance || LevelManager::Instance->level != level_) return;
  Item* it = collider.gameObject().GetComponent<Item>();
  Field* f = Board();
  if (!it || !it->explodable || !f || !f->IsInsideField(it->pos)) return;
  size_t cell = static_cast<size_t>(f->Index(it->pos));
  // The grid was made for the board the trigger was armed on.
  if (cell >= items.size() || items[cell]) return;
  items[cell] = true;
  if (thisBonusParent) {
    int off = isVertical ? it->pos.x - startPos.x : it->pos.y - startPos.y;
    if (std::abs(off) > wide) return;
    if (isVertical && it->pos.x >= 0 && static_cast<size_t>(it->pos.x) < f->blockColumn.size())
      f->blockColumn[static_cast<size_t>(it->pos.x)] = &gameObject();
  }
  // A rocket set off by a sweep fires across it, so the chain spreads.
  if (it->bonus && it->bonus->type == BonusItemTypes::Rocket)
    static_cast<Rocket*>(it->bonus.get())->SetHorizontal(isVertical);
  it->DestroyItemStart(false, thisBonusParent ? thisBonusParent->delayToDestroy : 0.0f);
}

// ---------------------------------------------------------------- effect

void BonusRocketEffectData::Awake() {
  if (rockets.empty())
    for (auto* r : gameObject().GetComponentsInChildren<RocketTrigger>(true)) rockets.emplace_back(r);
  if (auto* animator = GetComponent<scene3d::Animator>()) {
    engine::Ref<BonusRocketEffectData> self(this);
    auto on = [&](const char* name, void (BonusRocketEffectData::*fn)()) {
      animator->SetEventHandler(name, [self, fn](const scene3d::AnimationEvent&) {
        if (BonusRocketEffectData* e = self.get()) (e->*fn)();
      });
    };
    on("OnStartColumn", &BonusRocketEffectData::OnStartColumn);
    on("OnStartRow", &BonusRocketEffectData::OnStartRow);
    on("OnFinishedColumn", &BonusRocketEffectData::OnFinishedColumn);
    on("OnFinishedRow", &BonusRocketEffectData::OnFinishedRow);
    on("FinishTriggerAllRockets", &BonusRocketEffectData::FinishTriggerAllRockets);
    on("DoubleBomb", &BonusRocketEffectData::DoubleBomb);
    animator->SetEventHandler("BlockColumns", [self](const scene3d::AnimationEvent& e) {
      if (self) self->BlockColumns(e.intParameter);
    });
    animator->SetEventHandler("Signal", [self](const scene3d::AnimationEvent& e) {
      if (self) self->Signal(e.intParameter);
    });
    animator->SetEventHandler("DestroyEffect", [self](const scene3d::AnimationEvent&) {
      if (self) engine::Destroy(&self->gameObject());
    });
  }
}

void BonusRocketEffectData::SetPos(Vector2Int p) {
  pos = p;
  for (auto& r : rockets)
    if (r) r->startPos = p;
}

void BonusRocketEffectData::SetVertical() {
  for (auto& r : rockets)
    if (r) r->isVertical = true;
}

void BonusRocketEffectData::StartTriggerAllRockets() {
  for (auto& r : rockets)
    if (r) r->StartTrigger(this);
}

void BonusRocketEffectData::OnStartColumn() {
  for (auto& r : rockets)
    if (r && r->dir.y != 0) r->StartTrigger(this);
}

void BonusRocketEffectData::OnStartRow() {
  for (auto& r : rockets)
    if (r && r->dir.x != 0) r->StartTrigger(this);
}

void BonusRocketEffectData::OnFinishedColumn() {
  for (auto& r : rockets)
    if (r && r->dir.y != 0) r->Finish();
}

void BonusRocketEffectData::OnFinishedRow() {
  for (auto& r : rockets)
    if (r && r->dir.x != 0) r->Finish();
  CallBack();
}

void BonusRocketEffectData::FinishTriggerAllRockets() {
  for (auto& r : rockets)
    if (r) r->Finish();
  CallBack();
}

void BonusRocketEffectData::BlockColumns(int radius) {
  Field* f = Board();
  if (!f || !blockingObject) return;
  for (int x = pos.x - (radius - 1); x <= pos.x + (radius - 1); ++x)
    if (x >= 0 && x < f->size.x && static_cast<size_t>(x) < f->blockColumn.size())
      f->blockColumn[static_cast<size_t>(x)] = blockingObject;
}

void BonusRocketEffectData::DoubleBomb() {
  // Only a bomb-and-rocket effect knows its two pieces; on any other the
  // call is a fault of the effect's clip and must not reach for a piece.
  if (bonusItems.size() < 2 || !bonusItems[0] || !bonusItems[1]) {
    engine::Log::Warning("[Match] DoubleBomb on an effect without two bonus pieces: ignored");
    return;
  }
  Field* f = Board();
  if (!f) return;
  glm::vec2 at = f->GetWorldPosition(pos);
  f->DestroyBombBomb({at.x, at.y, 0}, bonusItems[0].get(), bonusItems[1].get(), {});
  BlockColumns(3);
}

void BonusRocketEffectData::Signal(int index) {
  if (index < 0 || static_cast<size_t>(index) >= signalReactions.size() || !signalReactions[index]) {
    engine::Log::Warning("[Match] effect " + gameObject().name() + " has no reaction to signal " +
                         std::to_string(index));
    return;
  }
  signalReactions[static_cast<size_t>(index)]();
}

void BonusRocketEffectData::CallBack() {
  if (!callBack) return;
  // Called from several moments of the clip and at the effect's end: the
  // first one reports, the rest find nothing left to report.
  std::function<void()> cb = std::move(callBack);
  callBack = nullptr;
  cb();
}

void BonusRocketEffectData::OnDestroy() {
  for (auto& r : rockets)
    if (r) r->Finish();
  // At shutdown there is no move left to hear of it.
  if (engine::Engine::Exists() && engine::Engine::Get().hasQuit()) return;
  try {
    CallBack();
  } catch (const std::out_of_range& e) {
    engine::Log::Warning(std::string("[Match] effect end: ") + e.what());
  }
}

// ---------------------------------------------------------------- sprite adjust

void RocketPositionAdjust::Update() {
  engine::Transform& t = transform();
  glm::vec3 right = t.rotation() * glm::vec3(1, 0, 0);
  t.SetLocalPosition(right == glm::vec3(1, 0, 0) ? glm::vec3(-0.121f, 0, 0) : glm::vec3(0));
}

// ---------------------------------------------------------------- templates

namespace {

using scene3d::AnimationEvent;

struct TriggerArea {
  glm::vec2 dir;
  glm::vec2 box;
};

// A clip of one state whose events drive the effect; it plays once.
void AddClip(engine::SceneObject& root, const std::string& name, float length, std::vector<AnimationEvent> events) {
  auto c = std::make_shared<scene3d::AnimatorController>();
  c->name = name;
  scene3d::AnimatorLayer layer;
  layer.name = "Base";
  layer.states.emplace_back(name, length, false, 1.0f, std::move(events));
  c->layers.push_back(std::move(layer));
  root.AddComponent<scene3d::Animator>()->SetController(c);
}

void AddTriggers(engine::SceneObject& root, const std::vector<TriggerArea>& areas) {
  for (size_t i = 0; i < areas.size(); ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("Rocket" + std::to_string(i + 1), &root);
    // The art points along its travel; the area itself keeps the effect's axes.
    engine::SceneObject* art = engine::SceneObject::Create("Art", o);
    auto* r = art->AddComponent<scene3d::SpriteRenderer>();
    r->sprite = "match_rocket";
    r->sortingLayerName = "Popups";
    float angle = std::atan2(areas[i].dir.y, areas[i].dir.x);
    art->transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
    auto* box = o->AddComponent<physics::BoxCollider2D>();
    box->isTrigger = true;
    box->size = areas[i].box;
    auto* t = o->AddComponent<RocketTrigger>();
    t->dir = areas[i].dir;
    t->box = box;
    t->isVertical = areas[i].dir.y != 0;
  }
}

void AddBlocker(engine::SceneObject& root, BonusRocketEffectData& data) {
  data.blockingObject = engine::SceneObject::Create("Block", &root);
}

void RegisterEffect(const std::string& name, std::function<void(engine::SceneObject&)> build) {
  engine::Engine& e = engine::Engine::Get();
  std::string path = "DoubleBonusTemplates/" + name;
  if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}

// A sweep covers the widest board (12 cells) from its far edge within the
// armed time at the triggers' speed.
constexpr float kSweep = 0.75f;

}  // namespace

void RegisterRocketEffects() {
  // The single rocket: two halves along its row (the effect takes the
  // rocket's rotation, so a vertical rocket sweeps its column). The rocket
  // arms them as it fires.
  RegisterEffect("RocketEffect", [](engine::SceneObject& root) {
    AddTriggers(root, {{{1, 0}, {0.5f, 0.5f}}, {{-1, 0}, {0.5f, 0.5f}}});
    auto* data = root.AddComponent<BonusRocketEffectData>();
    AddBlocker(root, *data);
    AddClip(root, "RocketEffect", kSweep + 0.1f,
            {{kSweep, "OnFinishedRow"}, {kSweep + 0.05f, "DestroyEffect"}});
  });
  // Two rockets: three rows and three columns, both ways.
  RegisterEffect("RocketRocket", [](engine::SceneObject& root) {
    AddTriggers(root, {{{1, 0}, {0.5f, 2.6f}}, {{-1, 0}, {0.5f, 2.6f}}, {{0, 1}, {2.6f, 0.5f}}, {{0, -1}, {2.6f, 0.5f}}});
    auto* data = root.AddComponent<BonusRocketEffectData>();
    AddBlocker(root, *data);
    AddClip(root, "RocketRocket", kSweep + 0.2f,
            {{0.0f, "Signal", {}, 0, 1},
             {0.0f, "Signal", {}, 0, 2},
             {0.02f, "Signal", {}, 0, 0},
             {0.05f, "OnStartRow"},
             {0.05f, "OnStartColumn"},
             {kSweep + 0.05f, "FinishTriggerAllRockets"},
             {kSweep + 0.1f, "DestroyEffect"}});
  });
  // Bomb and rocket: the 5 x 5 blast at once, its columns held, then the
  // rockets' cross three lines wide.
  RegisterEffect("RocketBomb", [](engine::SceneObject& root) {
    AddTriggers(root, {{{1, 0}, {0.5f, 2.6f}}, {{-1, 0}, {0.5f, 2.6f}}, {{0, 1}, {2.6f, 0.5f}}, {{0, -1}, {2.6f, 0.5f}}});
    auto* data = root.AddComponent<BonusRocketEffectData>();
    AddBlocker(root, *data);
    AddClip(root, "RocketBomb", kSweep + 0.2f,
            {{0.0f, "DoubleBomb"},
             {0.05f, "OnStartRow"},
             {0.05f, "OnStartColumn"},
             {kSweep + 0.05f, "FinishTriggerAllRockets"},
             {kSweep + 0.1f, "DestroyEffect"}});
  });
  // Two bombs: one flash, the blast on signal 1 as it shows (before the
  // refill can drop pieces into the pair's cells).
  RegisterEffect("BombBomb", [](engine::SceneObject& root) {
    engine::SceneObject* flash = engine::SceneObject::Create("Flash", &root);
    auto* r = flash->AddComponent<scene3d::SpriteRenderer>();
    r->sprite = "match_bomb";
    r->sortingLayerName = "Popups";
    flash->transform().SetLocalScale(glm::vec3(2.0f));
    root.AddComponent<BonusRocketEffectData>();
    AddClip(root, "BombBomb", 0.6f, {{0.0f, "Signal", {}, 0, 1}, {0.5f, "DestroyEffect"}});
  });
}

}  // namespace Minigame_Match::Scripts::Items::BonusItems

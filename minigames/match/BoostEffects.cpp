/*
 * Builds the objects that the hammer, torpedo and pot boosts show on the board, and registers them
 * as templates under fixed paths. The hammer is an animator clip whose two events turn the head by
 * tweens. The other two are a sprite with a trigger box that stays still by itself and relies on
 * the shot to move it and to start its trigger.
 */
#include "minigames/match/BoostEffects.h"

#include <cstdlib>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "minigames/match/BonusItems.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/RocketEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::Effects {

using Items::Item;

// ---------------------------------------------------------------- trigger

// ---------------------------------------------------------------- hammer

void BoostHammerSwing::Awake() {
  // The animator must be on the object before this component wakes; without one no handlers are
  // set and the head stays still.
  auto* animator = GetComponent<scene3d::Animator>();
  if (!animator) return;
  engine::Ref<BoostHammerSwing> self(this);
  // The head is looked up when an event fires, not in Awake, so it may be assigned after the
  // component is added, as the hammer template does.
  auto turnTo = [self](float degrees, float seconds, tween::Ease ease) {
    if (!self || !self->head) return;
    tween::LocalRotate(self->head->transform(), {0, 0, degrees}, seconds).SetEase(ease);
  };
  animator->SetEventHandler("Raise", [turnTo](const scene3d::AnimationEvent& e) {
    turnTo(e.floatParameter, 0.45f, tween::Ease::OutQuad);
  });
  // The angle comes from the clip's event and the duration from here. The raise starts at 0.01 s
  // and takes 0.45 s, so it is over before the strike at 0.58 s, which ends at 0.78 s. Changing
  // one of these times means checking the others.
  animator->SetEventHandler("Strike", [turnTo](const scene3d::AnimationEvent& e) {
    turnTo(e.floatParameter, 0.2f, tween::Ease::InQuad);
  });
}

// ---------------------------------------------------------------- templates

namespace {

// The clip's 0.8 s must stay in step with kHammerDelay, after which the piece is struck.
scene3d::AnimatorControllerPtr HammerClip() {
  auto c = std::make_shared<scene3d::AnimatorController>();
  c->name = "booster_hammer_effect";
  scene3d::AnimatorLayer layer;
  layer.name = "Base Layer";
  // The head is down when the blow lands, 0.8 s after the shot.
  layer.states.push_back(scene3d::AnimatorState(
      "Swing", 0.8f, false, 1.0f,
      {scene3d::AnimationEvent(0.01f, "Raise", {}, 35.0f), scene3d::AnimationEvent(0.58f, "Strike", {}, -45.0f)}));
  c->layers.push_back(std::move(layer));
  return c;
}

// The picture sits on a child, so it can be turned or scaled without changing the root that
// carries the collider and trigger.
engine::SceneObject* Sprite(engine::SceneObject& root, const char* sprite, float turn) {
  engine::SceneObject* visual = engine::SceneObject::Create("Sprites", &root);
  auto* r = visual->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  // Over the board and the pieces that fly to their goals.
  r->sortingLayerName = "Popups";
  r->sortingOrder = 500;
  if (turn != 0) visual->transform().SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
  return visual;
}

// The direction must agree with the tween that moves the object: the torpedo travels from left to
// right, (1, 0), and the pot from top to bottom, (0, -1).
void Sweeper(engine::SceneObject& root, const char* sprite, bool vertical, float turn) {
  Sprite(root, sprite, turn);
  auto* box = root.AddComponent<physics::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {0.5f, 0.5f};
  auto* trigger = root.AddComponent<Items::BonusItems::RocketTrigger>();
  trigger->box = box;
  trigger->speed = 0;  // the boost's tween carries it
  trigger->isVertical = vertical;
  trigger->dir = vertical ? glm::vec2(0, -1) : glm::vec2(1, 0);
  trigger->wide = 0;
}

// A path that is already registered keeps its first builder, so registering again changes nothing.
void Register(const char* path, std::function<void(engine::SceneObject&)> build) {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}

}  // namespace

void RegisterBoostTemplates() {
  Register("Templates/booster_hammer_effect", [](engine::SceneObject& root) {
    engine::SceneObject* head = Sprite(root, "match_hammer_effect", 0);
    head->transform().SetLocalScale(glm::vec3(2.2f));  // it swings over two cells
    root.AddComponent<scene3d::Animator>(HammerClip());
    root.AddComponent<BoostHammerSwing>()->head = head;
  });
  // The torpedo is turned a quarter to the right as it flies: its picture is
  // turned back so it points along the row.
  Register("Templates/rocket_booster", [](engine::SceneObject& root) { Sweeper(root, "match_torpedo", false, 90); });
  // The pot falls without being turned, so its picture needs no turn back.
  Register("Templates/pot_booster", [](engine::SceneObject& root) { Sweeper(root, "match_pot", true, 0); });
}

}  // namespace Minigame_Match::Scripts::Effects

#include "minigames/match/BonusItems.h"

#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Match::Scripts::Items::BonusItems {

using LevelHandle::Field;

namespace {
LevelManager* Manager() { return LevelManager::Instance.get(); }
Field* Board() { return Field::Instance.get(); }
void CountMove() {
  if (LevelManager* lm = Manager()) ++lm->moveCounter;
}
}  // namespace

// ---------------------------------------------------------------- bomb

void Bomb::OnCreate() {
  BonusItem::OnCreate();
  type = BonusItemTypes::Bomb;
}

void Bomb::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  CountMove();
  if (Field* f = Board()) f->DestroyAround(this);
  else if (gameObject().activeSelf()) DestroyItemFinish();
  if (callback) callback();
}

void Bomb::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) {
  if (Field* f = Board())
    f->StartRoutine(f->AnimateBombRocket(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(secondBonus), std::move(callback), time));
  else if (callback) callback();
}

// ---------------------------------------------------------------- rocket

void Rocket::OnCreate() {
  BonusItem::OnCreate();
  type = BonusItemTypes::Rocket;
}

void Rocket::OnActivate() {
  BonusItem::OnActivate();
  SetHorizontal(engine::Random::Range(0, 2) == 0);
}

bool Rocket::IsHorrizontal() const {
  glm::vec3 right = transform().rotation() * glm::vec3(1, 0, 0);
  return right == glm::vec3(1, 0, 0);
}

void Rocket::SetHorizontal(bool horizontal) {
  transform().SetLocalRotation(horizontal ? glm::quat(1, 0, 0, 0)
                                          : glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
}

void Rocket::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  CountMove();
  AnimateBonus(transform().position(), callback);
  if (gameObject().activeSelf()) DestroyItemFinish();
}

void Rocket::AnimateBonus(glm::vec3 /*position*/, std::function<void()> callback) {
  // Until the sweeping effect exists the line goes at once.
  Field* f = Board();
  if (f) {
    std::vector<engine::Ref<Item>> line;
    for (Item* it : IsHorrizontal() ? f->GetRow(pos.y) : f->GetColumn(pos.x)) line.emplace_back(it);
    int sum = 0;
    for (auto& r : line)
      if (Item* it = r.get(); it && it != this && it->explodable && it->gameObject().activeSelf()) {
        sum += it->score;
        it->DestroyItemStart();
      }
    if (LevelManager* lm = Manager()) lm->ShowScorePop(sum, transform().position());
  }
  if (callback) callback();
}

void Rocket::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) {
  if (Field* f = Board())
    f->StartRoutine(f->AnimateBombRocket(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(secondBonus), std::move(callback), time));
  else if (callback) callback();
}

// ---------------------------------------------------------------- pinwheel

void Pinwheel::OnCreate() {
  BonusItem::OnCreate();
  type = BonusItemTypes::Pinwheel;
  saveRotateSpeed = rotateSpeed;
  if (engine::SceneObject* s = gameObject().Find("Sprites")) childTransform = s;
}

void Pinwheel::OnActivate() {
  BonusItem::OnActivate();
  rotateSpeed = saveRotateSpeed;
}

void Pinwheel::Update() {
  if (childTransform)
    childTransform->transform().SetLocalRotation(childTransform->transform().localRotation() *
                                                 glm::angleAxis(glm::radians(rotateSpeed), glm::vec3(0, 0, 1)));
}

void Pinwheel::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  CountMove();
  if (Field* f = Board()) f->StartRoutine(f->DestroyPinWheel(engine::Ref<BonusItem>(this), {}, callback));
  else if (callback) callback();
}

void Pinwheel::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float /*time*/) {
  ActivateDoubleBonus(secondBonus, std::move(callback));
}

void Pinwheel::ExplosionEffect() {}
void Pinwheel::CreateLightning(glm::vec3, glm::vec3) {}

}  // namespace Minigame_Match::Scripts::Items::BonusItems

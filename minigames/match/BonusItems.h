#pragma once
// The three bonus kinds: the bomb clears the 3 x 3 square around it, the
// rocket sweeps its row or column, the pinwheel strikes every piece of its
// colour.
#include <functional>
#include <string>
#include <vector>

#include "minigames/match/Pieces.h"
#include "platform/engine/Routine.h"

namespace Minigame_Match::Scripts::Items::BonusItems {

class BonusRocketEffectData;
// An effect template made at a place: its data part, or null (logged) when
// the template or its part is missing.
BonusRocketEffectData* CreateEffect(const std::string& name, glm::vec3 at, glm::quat rotation);

class Bomb : public BonusItem {
 public:
  void ActivateBonus(bool byTouch, std::function<void()> callback) override;
  void DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) override;

 protected:
  void OnCreate() override;
};

class Rocket : public BonusItem {
 public:
  void ActivateBonus(bool byTouch, std::function<void()> callback) override;
  void DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) override;
  void AnimateBonus(glm::vec3 position, std::function<void()> callback) override;
  // Local right axis equal to the world's right, exactly.
  bool IsHorrizontal() const;
  void SetHorizontal(bool horizontal);

 protected:
  void OnCreate() override;
  void OnActivate() override;
};

class Pinwheel : public BonusItem {
  // Strikes one piece of the walk: its score goes to the total, and with a
  // rocket or bomb partner a bonus of that kind takes its cell.
  engine::Routine Strike(engine::Ref<Item> piece, engine::Ref<BonusItem> second, int* total,
                         std::vector<engine::Ref<Item>>* made);

 public:
  float rotateSpeed = 3;
  engine::Ref<engine::SceneObject> childTransform;  // "Sprites"
  std::string lightningTemplate = "Templates/Lightning";
  float saveRotateSpeed = 3;
  std::vector<engine::Ref<ColorComponent>> colorComponents;  // the six blades

  void ActivateBonus(bool byTouch, std::function<void()> callback) override;
  void DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) override;
  void ExplosionEffect();
  void CreateLightning(glm::vec3 pos1, glm::vec3 pos2);
  void Update() override;
  engine::Routine Opening(std::function<void()> callback, engine::Ref<BonusItem> second, float time);
  engine::Routine ActivationEffect(std::function<void()> callback, engine::Ref<BonusItem> secondBonus);

 protected:
  void OnCreate() override;
  void OnActivate() override;
};

}  // namespace Minigame_Match::Scripts::Items::BonusItems

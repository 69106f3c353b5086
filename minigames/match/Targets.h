#pragma once
// The goal slots of the interface: they show a goal's picture and number,
// count matching pieces down as they are destroyed (each with a sprite that
// flies to the slot) and are done at 0.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/TargetSprite.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Graphic.h"

namespace Minigame_Match::Scripts::Items {
class Item;
}

namespace Minigame_Match::Scripts::LevelHandle {

inline constexpr const char* kAnimatedTargetTag = "AnimatedTarget";

class TargetObject : public engine::Component {
 public:
  engine::Ref<ui::Image> targetImage;
  engine::Ref<ui::Text> amountLabel;
  engine::Ref<engine::SceneObject> checkIcon;
  bool IsUpdatable = true;

  const TargetSprite* TargetBind() const { return bound_ ? &targetBind_ : nullptr; }
  void TargetBind(const TargetSprite& goal);
  bool IsDone() const { return _isDone; }
  int Count() const { return _count; }
  void Count(int c);
  void UpdateTargetFromField();
  void OnCheck(const std::string& sprite, glm::vec2 position, Items::Item* item, std::function<void(bool)> callback);
  // A flying sprite "target_sprite" tagged "AnimatedTarget".
  engine::SceneObject* CreateSprite(const std::string& sprite, glm::vec2 position, int order);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Refresh();
  bool _isDone = false;
  int _count = 0;

 private:
  int RecountFromField() const;
  TargetSprite targetBind_;
  bool bound_ = false;
  int sub_ = 0;
};

class TargetObjectFail : public TargetObject {
 public:
  void Update() override;
};

class TargetContainer : public engine::Component {
 public:
  static engine::Ref<TargetContainer> Instance;
  std::vector<engine::Ref<TargetObject>> targetObjectList;

  void PrepareTargets();
  void Awake() override;

 private:
  engine::Routine FillSlots();
};

}  // namespace Minigame_Match::Scripts::LevelHandle

#pragma once
// The small interface pieces of the match scene: the rising score pop-up,
// drifting clouds, a scene opener, enable/disable events, labels filled from
// a preference or a named property, the inverted mask image and the
// self-destroy signal of an animation.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/scene3d/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Minigame_Match::Scripts::GameGUI {

// Rises by animTarget and fades out over `time`, then hides (back to the pool).
class ScoreAnimation : public engine::Component {
 public:
  engine::Ref<ui::Text> textmesh;
  float time = 1.0f;
  glm::vec3 animTarget{0, 1, 0};

  void OnEnable() override;
};

class SceneOpener : public engine::Component {
 public:
  void OpenScene(const std::string& scene);
};

// extraText, then the integer preference (1 when unset).
class ValueFromPrefs : public engine::Component {
 public:
  std::string playerPrefKey;
  std::string extraText;
  void Start() override;
};

// What a property path reads: a text at the end, or the next object on.
struct PropertyValue {
  std::string text;
  const void* object = nullptr;
  std::type_index type = typeid(void);
};

// Named getters in place of reflection: a type registers the properties a
// label may read, each giving either a text or a further object.
class PropertyRegistry {
 public:
  using Getter = std::function<PropertyValue(const void* object)>;
  static void Register(std::type_index type, const std::string& name, Getter getter);
  static const Getter* Find(std::type_index type, const std::string& name);
  // Reads "a.b.c" from the object; false (logged) when a part names no property.
  static bool Read(const void* object, std::type_index type, const std::string& path, std::string& out);
};

// extraText, a blank and the value reached by propertyPath from instanceObject.
class ValueFromProperty : public engine::Component {
 public:
  engine::Ref<engine::Component> instanceObject;
  std::string propertyPath;
  std::string extraText;
  void Start() override;
};

// Drawn only outside the mask: its material compares the stencil with "not
// equal". The display keeps no stencil and draws it as a plain image.
class InvertedMaskImage : public ui::Image {
 public:
  static constexpr float kStencilNotEqual = 6.0f;
  scene3d::Material material;
  void Awake() override;
};

class AutoDestroySignal : public engine::Component {
 public:
  void Destroy();
};

}  // namespace Minigame_Match::Scripts::GameGUI

namespace Minigame_Match::Scripts::Popups {

class EnableEvent : public engine::Component {
 public:
  engine::Event<> onEnable;
  engine::Event<> onDisable;
  void OnEnable() override { onEnable.Raise(); }
  void OnDisable() override { onDisable.Raise(); }
};

}  // namespace Minigame_Match::Scripts::Popups

namespace Minigame_Match {

// Drifts along x; past xPosBounds.y it starts again at xPosBounds.x.
class CloudMovement : public engine::Component {
 public:
  glm::vec2 xPosBounds{0, 0};
  float speed = 0;
  engine::Ref<ui::RectTransform> _rectTransform;
  void Awake() override;
  void Update() override;
};

}  // namespace Minigame_Match

#pragma once
// A live count of objects by tag, for per-frame questions such as "is any
// object of this tag on show?" that must not walk the scene. An object takes
// part once it carries a TagCounted component: it counts under its tag while
// it is active in the hierarchy (a destroyed object leaves at its destroy).
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace engine {

class SceneObject;

class TagCounted : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  ~TagCounted() override;

 private:
  std::string counted_;  // the tag counted under while enabled; empty otherwise
  bool counting_ = false;
};

namespace TagCount {
// Sets the object's tag and counts it (adds TagCounted once).
void Tag(SceneObject& object, std::string tag);
// Active objects counted under the tag.
int Count(std::string_view tag);
}  // namespace TagCount

}  // namespace engine

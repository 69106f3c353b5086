#pragma once
// Code-built screens place each child by hand: a UI object under `parent` at
// `pos` (anchored position) with `size`.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

inline engine::SceneObject* CreateUiChild(engine::SceneObject& parent, std::string name, glm::vec2 pos,
                                          glm::vec2 size) {
  engine::SceneObject* o = engine::SceneObject::Create(std::move(name), &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return o;
}

}  // namespace ui

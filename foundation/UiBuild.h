#pragma once
// The few builders every screen and panel template is made of: a rect
// anchored at one point of its parent, one stretched over it, a picture, a
// label and a plain button. Screens that want more (press feedback, taps
// through pictures) add it on top.
#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace uibuild {

// A rect anchored at one point of its parent.
inline ui::RectTransform* Place(engine::SceneObject* o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(size);
  return r;
}

// Over the whole of the parent.
inline void Stretch(engine::SceneObject* o) {
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin({0.0f, 0.0f});
  r->SetAnchorMax({1.0f, 1.0f});
  r->SetSizeDelta({0.0f, 0.0f});
  r->SetAnchoredPosition({0.0f, 0.0f});
}

// A fresh UI object placed as Place does.
inline engine::SceneObject* Child(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size) {
  engine::SceneObject* o = ui::CreateUiObject(name, parent);
  Place(o, anchor, position, size);
  return o;
}

// The same at the parent's centre.
inline engine::SceneObject* Child(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                                  glm::vec2 size) {
  return Child(name, parent, {0.5f, 0.5f}, position, size);
}

// A fresh UI object over the whole of the parent.
inline engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* o = ui::CreateUiObject(name, parent);
  Stretch(o);
  return o;
}

// A picture; whether it catches taps is left to the caller.
inline ui::Image* Picture(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, const std::string& sprite = {}) {
  auto* image = Child(name, parent, anchor, position, size)->AddComponent<ui::Image>();
  image->sprite = sprite;
  return image;
}

// A label lets taps through to what lies under it.
inline ui::Text* Label(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
  auto* text = Child(name, parent, anchor, position, size)->AddComponent<ui::Text>();
  text->raycastTarget = false;
  return text;
}

// A picture that answers taps; returns the button's object.
inline engine::SceneObject* Button(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size, std::function<void()> onClick,
                                   const std::string& sprite = {}) {
  ui::Image* image = Picture(name, parent, anchor, position, size, sprite);
  image->raycastTarget = true;
  auto* button = image->gameObject().AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  return &image->gameObject();
}

}  // namespace uibuild

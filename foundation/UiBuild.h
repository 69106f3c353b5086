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

// A fresh UI object placed from a point of its parent (anchor, in fractions
// of the parent) by its own pivot: edge-bound controls stay on screen
// whatever the screen's height.
inline engine::SceneObject* Anchored(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  engine::SceneObject* o = Child(name, &parent, anchor, position, size);
  ui::GetRectTransform(o)->SetPivot(pivot);
  return o;
}

// A fresh UI object over the whole of the parent.
inline engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* o = ui::CreateUiObject(name, parent);
  Stretch(o);
  return o;
}

// The rounded panel and button backgrounds: drawn in nine pieces when a
// picture stretches them out of their square, so their corners stay round
// and sharp.
inline bool IsPanelBackground(const std::string& sprite) {
  static const char* const kBackgrounds[] = {
      "bttn_buy",         "bttn_ok",        "button_ok",       "bttn_claim",      "bttn_start",       "bttn_green",
      "bttn_buy_soft",    "bttn_autoregen", "bttn_select",     "bttn_rename",     "bttn_refresh",     "bttn_buy_hard",
      "bttn_hard",        "bttn_auto_equip", "bttn_mode",      "bttn_prices",     "bttn_unselect",    "bttn_cancel",
      "bttn_hatch",       "bttn_rate",      "bttn_mode_selected", "bttn_ad",      "bttn_shards",      "bttn_tab",
      "bttn_tab_selected", "bttn_blue",     "popup_background", "popup_panel",   "panel_gearscore",  "panel_stripe",
      "panel_stripe_complete", "shop_band", "shop_card",       "track_background", "filter_selected", "input_field",
      "switch_background", "dino_item_selected", "dino_item_unselected", "popup_title"};
  for (const char* id : kBackgrounds)
    if (sprite == id) return true;
  return false;
}
inline void SliceIfStretched(ui::Image* image, glm::vec2 size) {
  if (!IsPanelBackground(image->sprite) || size.x <= 0.0f || size.y <= 0.0f) return;
  const float aspect = size.x / size.y;
  if (aspect > 1.15f || aspect < 1.0f / 1.15f) image->type = ui::Image::Type::Sliced;
}

// A picture; whether it catches taps is left to the caller.
inline ui::Image* Picture(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, const std::string& sprite = {}) {
  auto* image = Child(name, parent, anchor, position, size)->AddComponent<ui::Image>();
  image->sprite = sprite;
  SliceIfStretched(image, size);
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

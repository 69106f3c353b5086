#pragma once
// Small builders the popup and decoration templates share: a rectangle
// anchored at one point of its parent, a picture, a label, a button with
// press feedback, and the layout of a carousel's pages.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/UiBuild.h"
#include "home/shell/ButtonAnimations.h"
#include "home/shell/ItemView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace home::build {

inline ui::RectTransform* Place(engine::SceneObject* o, glm::vec2 position, glm::vec2 size,
                                glm::vec2 anchor = {0.5f, 0.5f}) {
  return uibuild::Place(o, anchor, position, size);
}

using uibuild::Stretch;

inline ui::RectTransform* Rect(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                               glm::vec2 size) {
  return Place(ui::CreateUiObject(name, parent), position, size);
}

inline ui::Image* Picture(const std::string& name, engine::SceneObject* parent, glm::vec2 position, glm::vec2 size,
                          const std::string& sprite = {}) {
  ui::Image* image = uibuild::Picture(name, parent, {0.5f, 0.5f}, position, size, sprite);
  image->raycastTarget = false;
  return image;
}

inline ui::Text* Label(const std::string& name, engine::SceneObject* parent, glm::vec2 position, glm::vec2 size) {
  return uibuild::Label(name, parent, {0.5f, 0.5f}, position, size);
}

inline ui::Button* Button(const std::string& name, engine::SceneObject* parent, glm::vec2 position, glm::vec2 size,
                          std::function<void()> onClick, const std::string& sprite = {}) {
  ui::Image* image = Picture(name, parent, position, size, sprite);
  image->raycastTarget = true;
  auto* button = image->gameObject().AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  // Press feedback in unscaled time, so it answers while the game is halted.
  image->gameObject().AddComponent<UI::Animations::ButtonAnimation>();
  return button;
}

// A button's click as a callback on the component that owns it, safe once
// the component is gone.
template <class T, class F>
std::function<void()> On(T* self, F f) {
  engine::Ref<T> ref(self);
  return [ref, f] {
    if (T* t = ref.get()) f(*t);
  };
}

// Stands a carousel's active pages in a row one page apart around the
// content's centre (the carousel reads them from there), then has it read
// them again.
inline void LayOutCarousel(ItemView& view, float pageHeight) {
  ui::RectTransform* content = view._content.get();
  if (!content) return;
  std::vector<engine::SceneObject*> pages;
  for (engine::SceneObject* child : content->gameObject().children())
    if (child->activeSelf()) pages.push_back(child);
  const int n = static_cast<int>(pages.size());
  content->SetSizeDelta({view._itemSize * static_cast<float>(n), content->sizeDelta().y});
  for (int i = 0; i < n; ++i)
    Place(pages[static_cast<size_t>(i)],
          {view._itemSize * static_cast<float>(i) - ItemView::FirstPagePosition(view._itemSize, n), 0.0f},
          {view._itemSize, pageHeight});
  view.UpdateActiveItems();
}

}  // namespace home::build

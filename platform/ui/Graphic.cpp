#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

RectTransform* Graphic::rectTransform() const { return GetRectTransform(&gameObject()); }
Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }
void Graphic::Awake() { GetRectTransform(&gameObject()); }

bool Graphic::Raycast(glm::vec2 screen) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return false;
  if (!rectTransform()->ContainsScreenPoint(screen)) return false;
  for (const engine::SceneObject* o = gameObject().parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<RectMask2D>();
    if (mask && mask->isActiveAndEnabled()) {
      auto* rt = o->GetComponent<RectTransform>();
      if (rt && !rt->ContainsScreenPoint(screen)) return false;
    }
  }
  return GroupsAllowRaycast(&gameObject());
}

float Graphic::drawnAlpha() const { return color.a * EffectiveGroupAlpha(&gameObject()); }

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

std::string Text::StrippedText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace ui

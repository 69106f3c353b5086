/*
 * Ties graphics to the rect of their object and answers hit tests, drawn alpha and plain-text
 * queries. A graphic enters its rect's list when attached and leaves it when destroyed; texts also
 * keep a list of their own, shared by the whole program.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

// An override must call this, as Text does; without the rect, canvas() is null and Raycast fails.
void Graphic::OnAttached() {
  RectTransform* rt = GetRectTransform(&gameObject());
  rect_ = rt;
  rt->graphics_.push_back(this);
}

Graphic::~Graphic() {
  if (RectTransform* rt = rect_.get()) {
    auto& list = rt->graphics_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

Canvas* Graphic::canvas() const {
  const RectTransform* rt = rect_.get();
  return rt ? rt->canvas() : nullptr;
}

// The group walk up the parents comes last, after the flags, canvas and rect have had their chance
// to reject the point.
bool Graphic::Raycast(glm::vec2 screen) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rect_.get();
  if (!rt) return false;
  const Canvas* c = rt->canvas();
  if (!c || !c->isActiveAndEnabled()) return false;
  if (!rt->ContainsScreenPoint(screen) || !rt->InsideMasks(screen)) return false;
  return GroupsAllowRaycast(&gameObject());
}

// Rects below clip to this one from now on (and stop when it goes).
void RectMask2D::OnAttached() { GetRectTransform(&gameObject())->MarkHierarchyDirty(); }

RectMask2D::~RectMask2D() {
  if (gameObject().isDestroying()) return;
  if (RectTransform* rt = RectTransform::Of(&gameObject())) rt->MarkHierarchyDirty();
}

float Graphic::drawnAlpha() const { return color.a * EffectiveGroupAlpha(&gameObject()); }

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

namespace {
std::vector<Text*>& Texts() {
  static std::vector<Text*> v;
  return v;
}
}  // namespace

void Text::OnAttached() {
  Graphic::OnAttached();
  Texts().push_back(this);
}

Text::~Text() {
  auto& v = Texts();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Text*>& Text::all() { return Texts(); }

// "a<b>c</b>" gives "ac". A '<' with no '>' after it is kept as text, so "1 < 2" stays whole.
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

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace ui {
namespace {
// A root canvas drawn in screen space: its rect is the screen.
const Canvas* ScreenCanvasOn(const RectTransform* rt) {
  const Canvas* c = rt->gameObject().GetComponent<Canvas>();
  if (c && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas()) return c;
  return nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  engine::SceneObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::rootSize() const { return sizeDelta; }

glm::vec2 RectTransform::size() const {
  if (const Canvas* c = ScreenCanvasOn(this)) return Screen::size() / c->scaleFactor();
  RectTransform* p = parentRect();
  if (!p) return rootSize();
  return (anchorMax - anchorMin) * p->size() + sizeDelta;
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec3 RectTransform::localPosition() const {
  float z = transform().localPosition.z;
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect{};
  glm::vec2 aMin = pr.min() + anchorMin * pr.size();
  glm::vec2 aMax = pr.min() + anchorMax * pr.size();
  glm::vec2 ref = aMin + (aMax - aMin) * pivot;
  glm::vec2 xy = ref + anchoredPosition;
  return {xy.x, xy.y, z};
}

glm::mat4 RectTransform::localToWorldMatrix() const {
  if (const Canvas* c = ScreenCanvasOn(this)) {
    glm::vec2 s = Screen::size();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(s * pivot, 0.0f));
    return glm::scale(m, glm::vec3(c->scaleFactor()));
  }
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition());
  local *= glm::mat4_cast(transform().localRotation);
  local = glm::scale(local, transform().localScale);
  if (RectTransform* p = parentRect()) return p->localToWorldMatrix() * local;
  if (engine::SceneObject* po = gameObject().parent()) return po->transform().localToWorldMatrix() * local;
  return local;
}

void RectTransform::SyncTransform() {
  auto& t = transform();
  if (const Canvas* c = ScreenCanvasOn(this)) {
    t.localScale = glm::vec3(c->scaleFactor());
    t.localRotation = glm::quat(1, 0, 0, 0);
    glm::vec2 s = Screen::size();
    t.SetPosition(glm::vec3(s * pivot, 0.0f));
    return;
  }
  glm::vec3 lp = localPosition();
  t.localPosition.x = lp.x;
  t.localPosition.y = lp.y;
}

glm::vec3 RectTransform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void RectTransform::SetPosition(const glm::vec3& world) {
  glm::mat4 parentM(1.0f);
  if (RectTransform* p = parentRect())
    parentM = p->localToWorldMatrix();
  else if (engine::SceneObject* po = gameObject().parent())
    parentM = po->transform().localToWorldMatrix();
  glm::vec3 local = glm::vec3(glm::inverse(parentM) * glm::vec4(world, 1.0f));
  SetLocalPosition(glm::vec2(local));
  transform().localPosition.z = local.z;
}

void RectTransform::SetLocalPosition(const glm::vec2& local) {
  glm::vec3 now = localPosition();
  anchoredPosition += local - glm::vec2(now);
  SyncTransform();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  glm::mat4 m = localToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
  return corners;
}

Rect RectTransform::screenRect() const {
  auto c = GetWorldCorners();
  glm::vec2 mn(c[0]), mx(c[0]);
  for (auto& p : c) {
    mn = glm::min(mn, glm::vec2(p));
    mx = glm::max(mx, glm::vec2(p));
  }
  return Rect::MinMax(mn, mx);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  int i = static_cast<int>(axis);
  RectTransform* p = parentRect();
  float parentSize = p ? p->size()[i] : 0.0f;
  sizeDelta[i] = s - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  anchorMin[i] = a;
  anchorMax[i] = a;
  sizeDelta[i] = s;
  anchoredPosition[i] = end ? -inset - s * (1.0f - pivot[i]) : inset + s * pivot[i];
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 off = v - offsetMin();
  sizeDelta -= off;
  anchoredPosition += off * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 off = v - offsetMax();
  sizeDelta += off;
  anchoredPosition += off * pivot;
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
  // Screen-space canvases look down +z: intersect that ray with the rect's plane.
  glm::mat4 m = localToWorldMatrix();
  glm::vec3 o(m[3]);
  glm::vec3 n = glm::normalize(glm::vec3(m[2]));
  float z = o.z;
  if (std::fabs(n.z) > 1e-6f) z = o.z - ((screen.x - o.x) * n.x + (screen.y - o.y) * n.y) / n.z;
  glm::vec4 local = glm::inverse(m) * glm::vec4(screen.x, screen.y, z, 1.0f);
  return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::mat4 m = localToWorldMatrix();
  if (std::fabs(glm::normalize(glm::vec3(m[2])).z) < 1e-6f) return false;  // seen edge-on
  return rect().Contains(ScreenToLocalPoint(screen));
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* GetRectTransform(engine::SceneObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

engine::SceneObject* CreateUiObject(std::string name, engine::SceneObject* parent) {
  auto* o = engine::SceneObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

}  // namespace ui

/*
 * Turns anchors, pivot, anchored position and size delta into a size and a world matrix, and
 * writes the resulting local position back to the transform. Setters change those inputs and mark
 * the rect dirty; reads of the result go through Clean, which lays out the parent rect first.
 * EnsureLinks separately caches the parent rect, canvas and mask, and MarkHierarchyDirty drops
 * them. Only the rect registered as its transform's observer takes part in this, and Of finds
 * rects through that same slot.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInternal.h"

namespace ui {
namespace {

// Calls fn for the nearest rects below `o` (through plain objects in between).
template <class F>
void ForEachRectBelow(const engine::SceneObject* o, F&& fn) {
  for (engine::SceneObject* ch : o->children()) {
    if (RectTransform* r = RectTransform::Of(ch))
      fn(r);
    else
      ForEachRectBelow(ch, fn);
  }
}

}  // namespace

RectTransform* RectTransform::Of(const engine::SceneObject* object) {
  if (!object) return nullptr;
  // The rect transform is the only transform observer there is.
  return static_cast<RectTransform*>(object->transform().observer());
}

void RectTransform::OnAttached() {
  auto& t = transform();
  if (t.observer()) return;  // a second rect on one object stays out of the layout
  attached_ = true;
  t.SetObserver(this);
  // An object that had a place before it became a rect keeps it: the layout
  // puts a rect where its anchors and anchored position say, so the place
  // becomes its anchored position (a board set up in a room, then given a
  // canvas).
  if (glm::vec2 had(t.rawLocalPosition()); had != glm::vec2(0.0f)) {
    EnsureLinks();
    glm::vec2 ref(0.0f);
    if (RectTransform* p = parentRect_.get()) {
      // size_ is read directly below, so the parent has to be laid out first.
      p->Clean();
      glm::vec2 pmin = -p->pivot_ * p->size_;
      ref = pmin + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * p->size_;
    }
    // With a 200x100 parent, its pivot at the centre and both anchors at 0, ref is (-100, -50), so
    // an old place of (30, 10) becomes an anchored position of (130, 60).
    anchoredPosition_ = had - ref;
  }
  // Rects below now have this one as their parent rect.
  MarkHierarchyDirty();
}

RectTransform::~RectTransform() {
  // A rect that never became the observer must not clear the slot, which belongs to the object's
  // other rect.
  if (!attached_) return;
  engine::SceneObject& o = gameObject();
  // Cleared before the children are marked: when they look up their links again, Of finds no rect
  // here and they link past this one.
  o.transform().SetObserver(nullptr);
  // Children of an object being freed may be gone already; a rect removed
  // from a live object leaves its children to find their links again.
  if (!o.isDestroying()) ForEachRectBelow(&o, [](RectTransform* r) { r->MarkHierarchyDirty(); });
}

void RectTransform::MarkDirty() {
  if (!attached_) return;
  if (!dirty_) {
    // A dirty rect's subtree is dirty already (a rect is laid out only after
    // its parent), so the walk stops at the first dirty rect below.
    struct Walk {
      static void Mark(RectTransform* r) {
        r->dirty_ = true;
        r->inverseValid_ = false;
        // Tells the transform whether a pending layout may also change its rotation and scale, or
        // just its position.
        r->transform().MarkStale(r->MaySetRotationAndScale());
        ForEachRectBelow(&r->gameObject(), [](RectTransform* c) {
          if (!c->dirty_) Mark(c);
        });
      }
    };
    Walk::Mark(this);
  }
}

void RectTransform::MarkHierarchyDirty() {
  if (!attached_) return;
  struct Walk {
    static void Mark(RectTransform* r) {
      r->linksValid_ = false;
      r->dirty_ = true;
      r->inverseValid_ = false;
      r->transform().MarkStale();
      // Goes through the whole subtree, unlike MarkDirty: a rect that is already dirty can still
      // hold links marked valid, and stopping there would leave it with an old canvas or mask.
      ForEachRectBelow(&r->gameObject(), [](RectTransform* c) { Mark(c); });
    }
  };
  Walk::Mark(this);
}

void RectTransform::EnsureLinks() const {
  if (linksValid_) return;
  linksValid_ = true;
  const engine::SceneObject& self = gameObject();
  ownCanvas_ = self.GetComponent<Canvas>();
  ownMask_ = self.GetComponent<RectMask2D>();
  engine::SceneObject* po = self.parent();
  RectTransform* p = Of(po);
  parentRect_ = p;
  if (p) {
    // Links resolve from the top down, so the parent's own answers can be reused instead of
    // climbing the hierarchy for each rect.
    p->EnsureLinks();
    // The parent's own canvas is nearer than the one above it, so it wins; the mask follows the
    // same rule.
    canvasAbove_ = p->ownCanvas_ ? p->ownCanvas_ : p->canvasAbove_;
    maskAbove_ = p->ownMask_ ? engine::Ref<RectTransform>(p) : p->maskAbove_;
    return;
  }
  // Under a plain object (rare): look up the chain once.
  canvasAbove_ = po ? po->GetComponentInParent<Canvas>() : nullptr;
  maskAbove_ = nullptr;
  // The link is kept whether or not the mask is enabled, because InsideMasks tests that at the
  // time of the query.
  for (engine::SceneObject* o = po; o; o = o->parent()) {
    RectTransform* r = Of(o);
    if (r && o->GetComponent<RectMask2D>()) {
      maskAbove_ = r;
      break;
    }
  }
}

bool RectTransform::MaySetRotationAndScale() const {
  // Only a screen root's layout writes rotation and scale; before the links
  // are known, assume it might.
  return !linksValid_ || ownCanvas_;
}

// Reads the cached links, so EnsureLinks must have run. A canvas nested under another one is no
// screen root and is laid out by its anchors like other rects.
bool RectTransform::IsScreenRoot() const {
  const Canvas* c = ownCanvas_.get();
  return c && c->renderMode() != RenderMode::WorldSpace && !canvasAbove_;
}

void RectTransform::Clean() const {
  if (!dirty_) return;
  EnsureLinks();
  engine::Transform& t = transform();
  engine::SceneObject* po = gameObject().parent();
  if (IsScreenRoot()) {
    float s = ownCanvas_->scaleFactor();
    glm::vec2 screen = Screen::size();
    // A 1080x1920 screen at scale factor 2 gives a size of 540x960; the scale of 2 in the world
    // matrix brings it back to 1080x1920 pixels.
    size_ = screen / s;
    // With the pivot at this point the rect's bottom left corner falls on world (0, 0), whatever
    // the pivot is.
    glm::vec3 wp(screen * pivot_, 0.0f);
    world_ = glm::scale(glm::translate(glm::mat4(1.0f), wp), glm::vec3(s));
    // The place is fixed in world space, so the parent's own transform is undone to get the local
    // position.
    glm::vec3 lp = po ? glm::vec3(glm::inverse(po->transform().localToWorldMatrix()) * glm::vec4(wp, 1.0f)) : wp;
    t.AssignFromLayout(lp, glm::quat(1, 0, 0, 0), glm::vec3(s));
  } else {
    RectTransform* p = parentRect_.get();
    glm::vec2 ref(0.0f);
    if (p) {
      p->Clean();
      // Anchors from 0 to 1 in a parent 200 wide with a size delta of -20 give a width of 180.
      // Equal anchors leave the size delta as the size.
      size_ = (anchorMax_ - anchorMin_) * p->size_ + sizeDelta_;
      glm::vec2 pmin = -p->pivot_ * p->size_;
      glm::vec2 aMin = pmin + anchorMin_ * p->size_;
      glm::vec2 aMax = pmin + anchorMax_ * p->size_;
      // The reference point lies between the two anchor points at the pivot's fraction, in the
      // parent's local space, whose origin is the parent's pivot.
      ref = aMin + (aMax - aMin) * pivot_;
    } else {
      size_ = sizeDelta_;
    }
    // The layout has no say over z, so the transform's own value is carried through.
    glm::vec3 lp(ref + anchoredPosition_, t.rawLocalPosition().z);
    glm::mat4 local = glm::translate(glm::mat4(1.0f), lp);
    local *= glm::mat4_cast(t.rawLocalRotation());
    local = glm::scale(local, t.rawLocalScale());
    if (p)
      world_ = p->world_ * local;
    else if (po)
      world_ = po->transform().localToWorldMatrix() * local;
    else
      world_ = local;
    t.AssignFromLayout(lp);
  }
  // The inverse belongs to the old matrix; worldToLocalMatrix computes a new one when it is next
  // asked for.
  inverseValid_ = false;
  dirty_ = false;
}

void RectTransform::SyncTransform() { Clean(); }

RectTransform* RectTransform::parentRect() const {
  EnsureLinks();
  return parentRect_.get();
}

Canvas* RectTransform::canvas() const {
  EnsureLinks();
  return ownCanvas_ ? ownCanvas_.get() : canvasAbove_.get();
}

Canvas* RectTransform::canvasAbove() const {
  EnsureLinks();
  return canvasAbove_.get();
}

glm::vec2 RectTransform::size() const {
  Clean();
  return size_;
}

Rect RectTransform::rect() const {
  Clean();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

glm::vec3 RectTransform::localPosition() const {
  // Layout writes the transform's raw position, so it has to run before that value is read.
  Clean();
  return transform().rawLocalPosition();
}

const glm::mat4& RectTransform::localToWorldMatrix() const {
  Clean();
  return world_;
}

const glm::mat4& RectTransform::worldToLocalMatrix() const {
  Clean();
  if (!inverseValid_) {
    worldInverse_ = glm::inverse(world_);
    inverseValid_ = true;
  }
  return worldInverse_;
}

glm::vec3 RectTransform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Setting an equal value returns early and keeps the cached layout of the whole subtree.
#define PET_RECT_SETTER(Name, member)     \
  void RectTransform::Name(glm::vec2 v) { \
    if (v == member) return;              \
    member = v;                           \
    MarkDirty();                          \
  }
PET_RECT_SETTER(SetAnchorMin, anchorMin_)
PET_RECT_SETTER(SetAnchorMax, anchorMax_)
PET_RECT_SETTER(SetPivot, pivot_)
PET_RECT_SETTER(SetAnchoredPosition, anchoredPosition_)
PET_RECT_SETTER(SetSizeDelta, sizeDelta_)
#undef PET_RECT_SETTER

void RectTransform::OnLocalPositionSet(const glm::vec3& local) {
  // The move is measured from the laid out position, so a pending layout must be applied first; a
  // stale start would put the wrong difference into the anchored position.
  Clean();
  engine::Transform& t = transform();
  glm::vec3 now = t.rawLocalPosition();
  if (local.z != now.z) {
    // The anchored position holds just x and y, so z goes straight to the transform, where Clean
    // reads it back.
    t.AssignFromLayout({now.x, now.y, local.z});
    MarkDirty();  // z is part of the world matrix
  }
  // Moving local x from 30 to 50 adds 20 to the anchored x; anchors and size stay as they are.
  SetAnchoredPosition(anchoredPosition_ + (glm::vec2(local) - glm::vec2(now)));
}

void RectTransform::SetPosition(const glm::vec3& world) {
  glm::mat4 parentM(1.0f);
  if (RectTransform* p = parentRect())
    parentM = p->localToWorldMatrix();
  else if (engine::SceneObject* po = gameObject().parent())
    parentM = po->transform().localToWorldMatrix();
  // A local position is relative to the parent, so the world point goes through the inverse of the
  // parent's matrix, or stays unchanged at a root.
  glm::vec3 local = glm::vec3(glm::inverse(parentM) * glm::vec4(world, 1.0f));
  OnLocalPositionSet(local);
}

void RectTransform::SetLocalPosition(const glm::vec2& local) { OnLocalPositionSet({local, localPosition().z}); }

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const glm::mat4& m = localToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
  return corners;
}

// A turned rect gets the box around its corners: a 100x100 rect at 45 degrees reports about
// 141x141.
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
  glm::vec2 d = sizeDelta_;
  // Takes off what the anchors already span: for a size of 150 in a parent 200 wide with anchors
  // at 0.25 and 0.75, the delta is 150 - 100 = 50. Without a parent rect the delta is the size
  // itself.
  d[i] = s - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  anchorMin_[i] = a;
  anchorMax_[i] = a;
  sizeDelta_[i] = s;
  // The inset runs inwards from the edge. For size 100, inset 10 and pivot 0.5 the left edge gives
  // 10 + 50 = 60, the right edge -10 - 50 = -60.
  anchoredPosition_[i] = end ? -inset - s * (1.0f - pivot_[i]) : inset + s * pivot_[i];
  MarkDirty();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moves the lower left corner and keeps the upper right one. With size delta 100, pivot 0.5 and
// anchored position 0 the offsets are -50 and 50; setting -30 gives delta 80 and position 10, so
// the upper offset is still 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 off = v - offsetMin();
  sizeDelta_ -= off;
  anchoredPosition_ += off * (glm::vec2(1.0f) - pivot_);
  MarkDirty();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 off = v - offsetMax();
  sizeDelta_ += off;
  anchoredPosition_ += off * pivot_;
  MarkDirty();
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
  // Screen-space canvases look down +z: intersect that ray with the rect's plane.
  const glm::mat4& m = localToWorldMatrix();
  glm::vec3 o(m[3]);
  glm::vec3 n = glm::normalize(glm::vec3(m[2]));
  float z = o.z;
  // Solves the plane equation for z at the screen point. For a rect seen edge-on there is no
  // single answer, so z stays that of the pivot.
  if (std::fabs(n.z) > 1e-6f) z = o.z - ((screen.x - o.x) * n.x + (screen.y - o.y) * n.y) / n.z;
  glm::vec4 local = worldToLocalMatrix() * glm::vec4(screen.x, screen.y, z, 1.0f);
  return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  const glm::mat4& m = localToWorldMatrix();
  if (std::fabs(glm::normalize(glm::vec3(m[2])).z) < 1e-6f) return false;  // seen edge-on
  return rect().Contains(ScreenToLocalPoint(screen));
}

bool RectTransform::InsideMasks(glm::vec2 screen) const {
  EnsureLinks();
  for (const RectTransform* r = maskAbove_.get(); r; r = r->maskAbove_.get()) {
    // The loop step reads this rect's maskAbove_, so its links must be fresh too. A disabled mask
    // clips nothing, but the walk goes on to the masks above it.
    r->EnsureLinks();
    const RectMask2D* mask = r->ownMask_.get();
    if (mask && mask->isActiveAndEnabled() && !r->ContainsScreenPoint(screen)) return false;
  }
  return true;
}

// May add a component to the object; use RectTransform::Of for a lookup that leaves it unchanged.
RectTransform* GetRectTransform(engine::SceneObject* object) {
  if (!object) return nullptr;
  if (auto* rt = RectTransform::Of(object)) return rt;
  return object->AddComponent<RectTransform>();
}

engine::SceneObject* CreateUiObject(std::string name, engine::SceneObject* parent) {
  auto* o = engine::SceneObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

}  // namespace ui

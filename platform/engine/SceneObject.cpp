/*
 * Builds the object tree and keeps its links, scene handles and component lists in step, while
 * EngineCore takes ownership of new objects and is told of added components and active changes.
 * Parent and child pointers are plain links, so Create and SetParent update both sides. Each node
 * stores its own scene handle, which is why reparenting and MarkPersistent walk the subtree.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/detail/EngineCore.h"

namespace engine {

SceneObject::SceneObject(std::string name, SceneObject* parent) : name_(std::move(name)), parent_(parent) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  detail::EngineCore& e = detail::EngineCore::Get();
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent));
  SceneObject* o = owned.get();
  if (parent) {
    parent->children_.push_back(o);
    o->scene_ = parent->scene_;
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    o->scene_ = e.activeScene.handle;
  }
  e.Register(o, std::move(owned));
  return o;
}

void SceneObject::ComponentsChanged() {
  // One counter serves all objects, so no two changes, even on different objects, yield the same
  // version.
  static uint64_t next = 0;
  componentsVersion_ = ++next;
}

void SceneObject::Attach(std::unique_ptr<Component> c, unsigned frameHooks) {
  c->owner_ = this;
  c->frameHooks_ = frameHooks;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ComponentsChanged();
  // Runs once the owner is set and the component is listed, so OnAttached can already look up its
  // siblings.
  raw->OnAttached();
  detail::EngineCore::Get().OnComponentAdded(raw);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  detail::EngineCore::Get().OnActiveChanged(this);
}

void SceneObject::SetParent(SceneObject* np, bool worldPositionStays) {
  if (np == parent_ || np == this) return;
  // Parenting under a descendant would close a loop, and walks up the parents such as root() would
  // never end.
  if (np && np->IsChildOf(this)) {
    Log::Error(fmt::format("Cannot parent '{}' under its own descendant", name_));
    return;
  }
  // The world pose must be read before parent_ changes, as it depends on the old ancestors.
  glm::vec3 wp = transform_.position();
  glm::quat wr = transform_.rotation();
  glm::vec3 ws = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = np;
  // With a null parent the object becomes a root and keeps its current scene.
  if (np) {
    np->children_.push_back(this);
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* x = stack.back();
      stack.pop_back();
      x->scene_ = np->scene_;
      for (auto* ch : x->children_) stack.push_back(ch);
    }
  }
  transform_.NotifyHierarchyChanged();
  if (worldPositionStays) {
    transform_.SetPosition(wp);
    transform_.SetRotation(wr);
    glm::vec3 ps = np ? np->transform_.lossyScale() : glm::vec3(1.0f);
    glm::vec3 ls;
    // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent axis takes the world
    // value to avoid dividing by zero.
    for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
    transform_.SetLocalScale(ls);
  }
  // The new parent may be active where the old one was not, or the reverse.
  detail::EngineCore::Get().OnActiveChanged(this);
}

size_t SceneObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index applies to the list without this object: moving A to 2 in A, B, C gives B, C, A.
  if (index > sib.size()) index = sib.size();
  sib.insert(sib.begin() + static_cast<long>(index), this);
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

// An empty path returns this object. At each level the first child with the name is taken, with no
// return to a later namesake if the rest of the path fails.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->name_ == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::root() {
  SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

// An object does not count as its own child, so SetParent tests for itself separately.
bool SceneObject::IsChildOf(const SceneObject* a) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == a) return true;
  return false;
}

void MarkPersistent(SceneObject* o) {
  if (!o) return;
  std::vector<SceneObject*> stack{o->root()};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->scene_ = SceneObject::kPersistentScene;
    for (auto* ch : x->children()) stack.push_back(ch);
  }
}

}  // namespace engine

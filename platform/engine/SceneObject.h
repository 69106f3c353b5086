#pragma once
// A named node of a scene: active flag, parent and ordered children, layer,
// tag, a transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace detail {
struct EngineCore;
}

class Engine;

// Tool-facing flags: objects the runtime makes for itself stay out of the
// hierarchy a tool shows and out of saved scenes. No run-time rule reads them.
enum class HideFlags : unsigned { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

class SceneObject : public Object {
 public:
  // Created in the active scene (or the parent's), active. Inside a scene or
  // template build, components wake when the build ends; otherwise each
  // component wakes as it is added.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Keeps the world position when worldPositionStays (the usual default).
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by path of names separated by '/', inactive children included.
  SceneObject* Find(std::string_view path) const;
  SceneObject* root();
  bool IsChildOf(const SceneObject* ancestor) const;

  int layer = 0;
  std::string tag = "Untagged";
  HideFlags hideFlags = HideFlags::None;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c), FrameHooksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component joins or leaves, and differs between
  // objects: a pass may keep what it found among the components until then.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // The scene the object belongs to; persistent objects report -1.
  int sceneHandle() const { return scene_; }
  bool isPersistent() const { return scene_ == kPersistentScene; }
  // Set by Destroy; the object goes at the end of the frame.
  bool isDestroying() const { return destroying_; }

  static constexpr int kPersistentScene = -1;

 private:
  friend class Engine;
  friend struct detail::EngineCore;
  friend class Component;
  friend void MarkPersistent(SceneObject*);
  SceneObject(std::string name, SceneObject* parent);
  void Attach(std::unique_ptr<Component> c, unsigned frameHooks);
  void UpdateActiveInHierarchy(bool parentActive);
  void ComponentsChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int scene_ = 0;
  size_t registryIndex_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
};

// Keeps the object (its root, in fact) across single-mode scene loads.
void MarkPersistent(SceneObject* object);

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

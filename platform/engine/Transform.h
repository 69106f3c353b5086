#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Euler angles are degrees applied Z, then X, then Y (the game's data is
// authored in that convention).
//
// The local values are written through setters so that layout built on top
// (the UI's rect transforms) hears of every change instead of polling: a
// transform may carry one observer, and a change to a transform without one
// is passed on to the observers below it.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;
class Transform;

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

// Layout that owns part of a transform's values (the UI's rect transform is
// the one kind). Called on the main thread, from the setters.
class TransformObserver {
 public:
  virtual ~TransformObserver() = default;
  // The local position was set: the observer decides where it lands.
  virtual void OnLocalPositionSet(const glm::vec3& local) = 0;
  // Rotation or scale of this transform, or the world matrix of a plain
  // transform above it, changed.
  virtual void OnTransformChanged() = 0;
  // This object or one above it moved to another parent.
  virtual void OnHierarchyChanged() = 0;
  // The observer marked the transform stale; bring its values up to date.
  virtual void SyncTransform() = 0;
  // Where the layout puts the object in the world (its own cached matrix,
  // the one it is drawn with).
  virtual glm::mat4 LayoutWorldMatrix() const = 0;
};

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const {
    Sync();
    return localPosition_;
  }
  const glm::quat& localRotation() const {
    SyncRotationAndScale();
    return localRotation_;
  }
  const glm::vec3& localScale() const {
    SyncRotationAndScale();
    return localScale_;
  }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation()); }
  void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(EulerToQuat(e)); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& e) { SetRotation(EulerToQuat(e)); }
  glm::vec3 lossyScale() const;

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // --- for the observer ---
  void SetObserver(TransformObserver* o) { observer_ = o; }
  TransformObserver* observer() const { return observer_; }
  // The observer's layout will change the values: the next read syncs first.
  // Most layouts place an object and leave its rotation and scale alone
  // (rotationAndScaleToo false): a rotation or scale read or set then needs
  // no layout, so a turning rect costs nothing until something reads where
  // it is.
  void MarkStale(bool rotationAndScaleToo = true) {
    stale_ = true;
    staleRotationAndScale_ = staleRotationAndScale_ || rotationAndScaleToo;
    Touch();
  }
  // Values written by the observer's layout: no notification, no sync.
  void AssignFromLayout(const glm::vec3& p) {
    localPosition_ = p;
    stale_ = staleRotationAndScale_ = false;
    Touch();
  }
  void AssignFromLayout(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    localPosition_ = p;
    localRotation_ = r;
    localScale_ = s;
    stale_ = staleRotationAndScale_ = false;
    Touch();
  }
  const glm::vec3& rawLocalPosition() const { return localPosition_; }
  const glm::quat& rawLocalRotation() const { return localRotation_; }
  const glm::vec3& rawLocalScale() const { return localScale_; }
  // Re-parenting of the owner (the scene object calls it).
  void NotifyHierarchyChanged();

  // When the local values or the parent last changed (or were marked stale),
  // on one counter for every transform, so it only grows: a world value
  // worked out from a transform and the ones above it still holds while the
  // largest change stamp along that chain is the one it was worked out at.
  uint64_t changeStamp() const { return changeStamp_; }
  // The largest change stamp of this transform and those above it.
  uint64_t ChainChangeStamp() const;

 private:
  void Sync() const {
    if (!stale_) return;
    stale_ = staleRotationAndScale_ = false;  // before the call: the observer reads the raw values
    observer_->SyncTransform();
  }
  void SyncRotationAndScale() const {
    if (staleRotationAndScale_) Sync();
  }
  // Tells the observers of this transform and of the ones below it.
  void NotifyChanged();
  void Touch() { changeStamp_ = ++stampCounter_; }
  static uint64_t stampCounter_;

  SceneObject* owner_;
  TransformObserver* observer_ = nullptr;
  mutable bool stale_ = false;
  mutable bool staleRotationAndScale_ = false;
  uint64_t changeStamp_ = ++stampCounter_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine

/*
 * Stores local values and works out world values by walking up the parents. A local setter that
 * finds a real change stores it, takes a new change stamp and tells the observers below; the world
 * setters convert into the parent's space and end in the local ones. Where a transform has an
 * observer, its layout decides the position and supplies the world matrix, which ends the walk.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, which gives the order Z, X, Y.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[col][row].
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // With X close to 90 or -90 degrees, Y and Z turn about the same axis and can't be told apart,
  // so Z is set to 0 and Y takes the whole turn.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Brings each angle into 0 up to 360: -90 becomes 270, and 359.9996 becomes 0 so that rounding
    // noise doesn't show as a full turn.
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 359.9995f) deg[i] = 0.0f;
  }
  return deg;
}

// Main thread only, like every transform.
uint64_t Transform::stampCounter_ = 0;

uint64_t Transform::ChainChangeStamp() const {
  uint64_t m = changeStamp_;
  for (const SceneObject* o = owner_->parent(); o; o = o->parent()) m = std::max(m, o->transform().changeStamp_);
  return m;
}

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  // Nothing is stored here: the observer places the object and writes the result back through its
  // layout.
  if (observer_) {
    observer_->OnLocalPositionSet(p);
    return;
  }
  if (p == localPosition_) return;
  localPosition_ = p;
  Touch();
  NotifyChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Pending layout comes first, or the comparison would use an old value and a later sync could
  // overwrite the new one.
  SyncRotationAndScale();
  if (q == localRotation_) return;
  localRotation_ = q;
  Touch();
  NotifyChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  SyncRotationAndScale();
  if (s == localScale_) return;
  localScale_ = s;
  Touch();
  NotifyChanged();
}

// The descent ends at the first observer on each branch; transforms without one pass the call to
// their children.
void Transform::NotifyChanged() {
  if (observer_) {
    observer_->OnTransformChanged();
    return;
  }
  for (SceneObject* ch : owner_->children()) ch->transform().NotifyChanged();
}

void Transform::NotifyHierarchyChanged() {
  Touch();
  if (observer_) {
    observer_->OnHierarchyChanged();
    return;
  }
  for (SceneObject* ch : owner_->children()) ch->transform().NotifyHierarchyChanged();
}

glm::mat4 Transform::localMatrix() const {
  // localPosition() must come first: its sync also brings the rotation and scale up to date, and
  // the next lines read those fields directly.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition());
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // A laid-out object's matrix is its layout's cached one: the walk stops
  // there instead of multiplying out a deep canvas every call.
  if (observer_) return observer_->LayoutWorldMatrix();
  glm::mat4 m = localMatrix();
  for (Transform* p = parent(); p; p = p->parent()) {
    if (p->observer_) return p->observer_->LayoutWorldMatrix() * m;
    m = p->localMatrix() * m;
  }
  return m;
}

glm::vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation();
  for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // World rotation is the parent's times the local one, so the parent's inverse on the left leaves
  // the local part.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

// A plain product per axis that ignores rotations in between: (2,1,1) under (3,1,1) gives (6,1,1)
// however either is turned.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale();
  for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale();
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is turned but not scaled, so moving by 1 covers one world unit even in an object
  // scaled by 2.
  const glm::vec3 move = worldSpace ? delta : TransformDirection(delta);
  Transform* p = parent();
  if (!p) return SetLocalPosition(localPosition() + move);
  // The parent's matrix once for both ways (a scrolling layer moves every
  // step, deep in its canvas); the same arithmetic as position() and
  // SetPosition().
  const glm::mat4 m = p->localToWorldMatrix();
  const glm::vec3 world = glm::vec3(m * glm::vec4(localPosition(), 1.0f)) + move;
  SetLocalPosition(glm::vec3(glm::inverse(m) * glm::vec4(world, 1.0f)));
}

void Transform::Rotate(const glm::vec3& e, bool worldSpace) {
  glm::quat q = EulerToQuat(e);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation() * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction to normalise, so the rotation is
  // kept.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace engine

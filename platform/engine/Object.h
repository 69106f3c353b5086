#pragma once
// Lifetime of engine objects. A scene owns its objects and an object owns its
// components; everyone else holds a Ref<T>, which reads as empty once the
// object has been destroyed. Never keep a raw pointer beyond one call.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct Life {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }
  // Same live object (two empty refs are equal).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine

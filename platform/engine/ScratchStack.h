#pragma once
// Reusable buffers for per-frame work that may re-enter itself (a collision
// handler that disables a collider sends more events; a frame hook may run
// a nested step in tests). Each nesting level keeps its own buffer, so once
// the deepest level has been reached the steady state allocates nothing.
#include <cstddef>
#include <deque>

namespace engine {

template <class T>
class ScratchStack {
 public:
  class Lease {
   public:
    explicit Lease(ScratchStack& owner) : owner_(owner), value_(owner.Acquire()) {}
    ~Lease() { --owner_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    T& get() { return value_; }
    T* operator->() { return &value_; }
    T& operator*() { return value_; }

   private:
    ScratchStack& owner_;
    T& value_;
  };

  Lease Take() { return Lease(*this); }

 private:
  T& Acquire() {
    // A deque keeps earlier levels where they are while a deeper one is added.
    if (depth_ == levels_.size()) levels_.emplace_back();
    T& v = levels_[depth_++];
    v.clear();
    return v;
  }
  std::deque<T> levels_;
  size_t depth_ = 0;
};

}  // namespace engine

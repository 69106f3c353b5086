#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   Routine Blink(Ref<Image> img) {          // parameters by value
//     co_await Seconds{0.5f};                // scaled time
//     co_await RealSeconds{1};               // real time, runs at time scale 0
//     co_await Until{[&] { return done; }};  // polled once a frame
//     co_await NextFrame{};
//     co_await EndOfFrame{};
//     co_await OtherRoutine();               // runs it to its end
//     co_await handle;                       // waits for a started routine
//   }
//
// Never write a lambda coroutine with captures: the captures die before the
// routine ends. Use member functions or free functions taking values.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

  // Awaiting a routine runs it nested, to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }

 private:
  Handle h_;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Scaled seconds: frozen while the time scale is 0.
struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// Real seconds on the frame clock.
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// g++ 12 destroys some temporaries of a co_await expression twice: the
// awaitable itself, and a lambda temporary whose captures have destructors
// (a Ref, a string) when the routine is stopped while it waits. The predicate
// waits therefore keep their predicate on the heap behind a plain pointer, and
// refuse a temporary lambda with such captures at compile time:
//   co_await Until{[this] { return done; }};        // fine
//   auto open = [window] { return bool(window); };  // Ref capture: name it
//   co_await While{open};
class PredicateWait {
 public:
  template <class F>
  explicit PredicateWait(F&& f, bool resumeWhen)
      : pred_(new std::function<bool()>(std::forward<F>(f))), when_(resumeWhen) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a temporary predicate with non-trivial captures is destroyed twice by g++ 12 when the routine "
                  "stops while waiting: name the lambda before co_await");
  }
  bool await_ready();
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}

 private:
  std::function<bool()>* pred_;
  bool when_;
};

// Resumes in the first routine phase where pred() holds; checked at once first.
struct Until : PredicateWait {
  template <class F>
  Until(F&& f) : PredicateWait(std::forward<F>(f), true) {}
};

// Waits as long as pred() holds; checked at once first.
struct While : PredicateWait {
  template <class F>
  While(F&& f) : PredicateWait(std::forward<F>(f), false) {}
};

}  // namespace engine

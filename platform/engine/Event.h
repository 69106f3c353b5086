#pragma once
// Multicast event. A handler may add or remove handlers (itself included)
// while the event is being raised: removed handlers are not called any more
// in that raise, handlers added during a raise are first called by the next.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for Remove.
  int Add(Handler fn) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    entries_.push_back(e);
    return e->id;
  }
  int operator+=(Handler fn) { return Add(std::move(fn)); }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }
  void operator-=(int id) { Remove(id); }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  bool HasHandlers() const { return !entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    // One handler (the usual case) needs no list copy: holding it is enough.
    if (entries_.size() == 1) {
      auto only = entries_.front();
      if (!only->removed) only->fn(args...);
      return;
    }
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    int id = 0;
    Handler fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine

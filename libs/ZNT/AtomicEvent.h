#pragma once
// A multicast event whose handler list is swapped with compare-and-swap, so
// adding and removing handlers never blocks and is safe from any thread. A
// raise calls the handlers of the list as it stood when the raise began.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace ZNT {

template <class... Args>
class AtomicEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id that removes the handler again.
  int Add(Handler fn) {
    auto entry = std::make_shared<const Entry>(Entry{nextId_.fetch_add(1), std::move(fn)});
    auto current = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      next->push_back(entry);
      if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) break;
    }
    return entry->id;
  }

  void Remove(int id) {
    auto current = list_.load();
    for (;;) {
      auto next = std::make_shared<List>();
      for (auto& e : *current)
        if (e->id != id) next->push_back(e);
      if (next->size() == current->size()) return;
      if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  bool HasHandlers() const { return !list_.load()->empty(); }
  size_t Count() const { return list_.load()->size(); }

  void Raise(Args... args) const {
    auto current = list_.load();
    for (auto& e : *current) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  using List = std::vector<std::shared_ptr<const Entry>>;
  std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
  // Shared by every event of this signature: an id handed out by one event
  // never removes a handler of another (a replaced broadcaster's subscriber
  // leaving through the facade reaches the new broadcaster).
  static inline std::atomic<int> nextId_{1};
};

}  // namespace ZNT

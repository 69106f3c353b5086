#pragma once
// Prepared statements by their SQL text, at most `capacity` of them: the
// least recently used one goes when a new one comes. Updates build their SQL
// from the set of fields a request carries, so without a bound every new set
// would stay prepared for good.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace backend {

inline constexpr size_t kStatementCacheCapacity = 64;

template <class V>
class StatementCache {
 public:
  // `release` frees a statement that leaves the cache (and every one left
  // at destruction).
  StatementCache(size_t capacity, std::function<void(V&)> release)
      : capacity_(capacity < 1 ? 1 : capacity), release_(std::move(release)) {}
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement of that SQL, now the most recently used; null when absent.
  V* Find(const std::string& sql) {
    auto it = index_.find(sql);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  V& Add(const std::string& sql, V value) {
    if (order_.size() >= capacity_) {
      auto& last = order_.back();
      release_(last.second);
      index_.erase(last.first);
      order_.pop_back();
    }
    order_.emplace_front(sql, std::move(value));
    index_[sql] = order_.begin();
    return order_.front().second;
  }

  // Forgets every statement without releasing it (its connection is gone).
  void Forget() {
    order_.clear();
    index_.clear();
  }

  void Clear() {
    for (auto& [sql, v] : order_) release_(v);
    Forget();
  }

  size_t size() const { return order_.size(); }

 private:
  size_t capacity_;
  std::function<void(V&)> release_;
  std::list<std::pair<std::string, V>> order_;
  std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index_;
};

}  // namespace backend

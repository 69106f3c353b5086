#pragma once
// A table's rows in table order, with an index from its key column to the
// first row that carries each key. To everyone that reads or fills it, it is
// the list of rows; Find answers through the index, never a scan. The index
// is built by Reindex, which the table asset runs after a load
// (DataTSV::BuildIndices; tests that change a list in code call it too).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Index from an integer key to the position of its first row.
class IdIndex {
 public:
  void Clear();
  // Keeps the first position given for a key.
  void Add(int key, uint32_t position);
  // Position of the first row with the key, or -1.
  int64_t Find(int key) const {
    if (key >= 0 && static_cast<size_t>(key) < dense_.size()) return dense_[static_cast<size_t>(key)];
    auto it = sparse_.find(key);
    return it == sparse_.end() ? -1 : it->second;
  }

 private:
  static constexpr int kDenseLimit = 1 << 16;
  std::vector<int32_t> dense_;
  std::unordered_map<int, int32_t> sparse_;
};

// Index from a text key (exact, case-sensitive) to the position of its first row.
class TextIndex {
 public:
  void Clear() { positions_.clear(); }
  void Add(const std::string& key, uint32_t position) { positions_.emplace(key, position); }
  int64_t Find(std::string_view key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? -1 : static_cast<int64_t>(it->second);
  }

 private:
  // Transparent, so a lookup by a view makes no copy of the key.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> positions_;
};

template <class Row, auto Key>
class KeyedTable : public std::vector<Row> {
 public:
  using KeyType = std::remove_cvref_t<decltype(std::declval<const Row&>().*Key)>;
  static_assert(std::is_same_v<KeyType, int> || std::is_same_v<KeyType, std::string>,
                "a table is keyed by an int or a text column");
  using FindKey = std::conditional_t<std::is_same_v<KeyType, int>, int, std::string_view>;

  using std::vector<Row>::vector;
  using std::vector<Row>::operator=;

  // The plain list, as the table's text describes it.
  std::vector<Row>& rows() { return *this; }
  const std::vector<Row>& rows() const { return *this; }

  // The first row, in table order, whose key column equals `key`, or nullptr.
  const Row* Find(FindKey key) const {
    const int64_t position = index_.Find(key);
    return position < 0 ? nullptr : &(*this)[static_cast<size_t>(position)];
  }

  void Reindex() {
    index_.Clear();
    for (size_t i = 0; i < this->size(); ++i) index_.Add((*this)[i].*Key, static_cast<uint32_t>(i));
  }

 private:
  std::conditional_t<std::is_same_v<KeyType, int>, IdIndex, TextIndex> index_;
};

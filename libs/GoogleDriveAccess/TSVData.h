#pragma once
// A sheet parsed from tab-separated text: the column names of its descriptor
// row and every row after it, addressed by column name.
//
// The text comes from downloads and local files, so every access is checked:
// a missing column or a row past the end logs and gives no value.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZNT::GoogleDriveAccess {

class TSVData {
 public:
  static constexpr int DefaultDescriptorRowNumber = 2;
  static constexpr std::array<std::string_view, 2> newlineChars = {"\r\n", "\n"};

  using Keys_t = std::shared_ptr<const std::vector<std::string>>;

  class Row {
   public:
    Row() = default;
    Row(Keys_t keys, std::vector<std::string> values) : keys_(std::move(keys)), values_(std::move(values)) {}

    // The column's value; a name that is not a column logs "No key: ".
    std::optional<std::string> operator[](std::string_view key) const;
    bool ContainsKey(std::string_view key) const;
    // Quiet: false (value untouched) for a name that is not a column.
    bool TryGetValue(std::string_view key, std::string& value) const;
    size_t Count() const { return values_.size(); }

    const std::vector<std::string>& keys() const;
    const std::vector<std::string>& values() const { return values_; }

    // Key/value pairs in column order.
    class Iterator {
     public:
      Iterator(const Row* row, size_t i) : row_(row), i_(i) {}
      std::pair<const std::string&, const std::string&> operator*() const {
        return {row_->keys()[i_], row_->values_[i_]};
      }
      Iterator& operator++() {
        ++i_;
        return *this;
      }
      bool operator==(const Iterator& o) const { return i_ == o.i_; }

     private:
      const Row* row_;
      size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, std::min(keys().size(), values_.size())}; }

    std::string DebugKeysString() const;
    std::string DebugValsString() const;
    std::string ToDebugString() const;

   private:
    // Index of the column, or -1.
    long IndexOf(std::string_view key) const;
    Keys_t keys_;
    std::vector<std::string> values_;
  };

  // The table of `text` whose column names are on line `descriptorRowNumber`
  // (1-based; -1 means the default). A text with no rows after the names (or
  // without the names) gives an empty table; a line shorter than the first
  // gives none.
  static std::optional<TSVData> GetDataFromTSVText(std::string_view text,
                                                   int descriptorRowNumber = DefaultDescriptorRowNumber);
  static std::optional<TSVData> GetDataFromTSVFile(const std::filesystem::path& filePath,
                                                   int descriptorRowNumber = DefaultDescriptorRowNumber);
  // Every line's cells, each line cut to the first line's width; none when a
  // line is shorter than the first.
  static std::optional<std::vector<std::vector<std::string>>> GetMatrixFromTSVText(std::string_view text);
  static std::optional<std::vector<std::vector<std::string>>> GetMatrixFromTSVFile(
      const std::filesystem::path& filePath);

  const std::vector<std::string>& Keys() const;
  size_t Count() const { return rows_.size(); }
  // The row; an index outside the table logs "Trying to access over capacity: ".
  std::optional<Row> operator[](long rowIndex) const;
  std::optional<Row> FindRow(const std::function<bool(const Row&)>& predicate) const;
  std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
  std::vector<Row>::const_iterator end() const { return rows_.end(); }

  std::string GetDebugString() const;

 private:
  Keys_t keys_;
  std::vector<Row> rows_;
};

}  // namespace ZNT::GoogleDriveAccess

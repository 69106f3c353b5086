/*
 * Turns tab-separated text into a table with named columns or into a plain matrix of cells.
 * Parsing works on views into the caller's text and copies cells into strings only for the result,
 * which therefore outlives the text. The first line sets the width: further cells in later lines
 * are cut off, and a line checked and found shorter makes the whole parse fail. Each row is handed
 * the same key list and finds a value by the position of its key.
 */
#include "libs/GoogleDriveAccess/TSVData.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace ZNT::GoogleDriveAccess {
namespace {

constexpr std::string_view kTag = "[TSVData] ";
// Both markers count only as the exact, untrimmed first cell of a data row.
constexpr std::string_view kIgnore = "#IGNORE";
constexpr std::string_view kEnd = "#EOF";

const std::vector<std::string>& NoKeys() {
  // Static, so that keys() and Keys() can return a reference even when no list is set.
  static const std::vector<std::string> none;
  return none;
}

// Lines split at "\r\n" or "\n". The break after the last line does not open
// another (empty) line: every exported sheet ends with one.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      // "a\nb\n" gives two lines, and an empty text gives one empty line, so callers may rely on
      // lines[0].
      if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
      break;
    }
    std::string_view line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = nl + 1;
  }
  return lines;
}

// The first `width` cells of `line` into `cells`; how many the line holds,
// counted up to `width`.
size_t SplitCells(std::string_view line, size_t width, std::vector<std::string_view>& cells) {
  cells.clear();
  size_t start = 0;
  // Stops at width, so "a\tb\tc" with width 2 yields a and b. A trailing tab counts as an empty
  // last cell: "a\t" yields "a" and "".
  while (cells.size() < width) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      break;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  return cells.size();
}

// An empty line still counts as one cell, in step with SplitCells.
size_t CountCells(std::string_view line) { return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1; }

std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

void ReportShortLine(size_t lineNumber, size_t cells, size_t width) {
  engine::Log::Error(fmt::format("{}Line {} has {} cells, fewer than the {} of the first line", kTag, lineNumber,
                                 cells, width));
}

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- rows

const std::vector<std::string>& TSVData::Row::keys() const { return keys_ ? *keys_ : NoKeys(); }

long TSVData::Row::IndexOf(std::string_view key) const {
  const auto& k = keys();
  // Bounded by both lists, so a row with fewer values than keys reports the surplus keys as absent
  // instead of reading past its end.
  for (size_t i = 0; i < k.size() && i < values_.size(); ++i)
    if (k[i] == key) return static_cast<long>(i);
  return -1;
}

std::optional<std::string> TSVData::Row::operator[](std::string_view key) const {
  long i = IndexOf(key);
  if (i < 0) {
    // Logs a warning for an absent key; TryGetValue and ContainsKey are the quiet ways to ask.
    engine::Log::Warning(fmt::format("{}No key: {}", kTag, key));
    return std::nullopt;
  }
  return values_[static_cast<size_t>(i)];
}

bool TSVData::Row::ContainsKey(std::string_view key) const { return IndexOf(key) >= 0; }

bool TSVData::Row::TryGetValue(std::string_view key, std::string& value) const {
  long i = IndexOf(key);
  // value is left untouched when the key is absent.
  if (i < 0) return false;
  value = values_[static_cast<size_t>(i)];
  return true;
}

std::string TSVData::Row::DebugKeysString() const { return Join(keys(), ", "); }

std::string TSVData::Row::DebugValsString() const { return Join(values_, ", "); }

std::string TSVData::Row::ToDebugString() const {
  std::string out = "{";
  for (auto [key, value] : *this) {
    out += "\n\t";
    out += key;
    out += ": ";
    out += value;
  }
  out += "\n}";
  return out;
}

// ---------------------------------------------------------------- the table

const std::vector<std::string>& TSVData::Keys() const { return keys_ ? *keys_ : NoKeys(); }

std::optional<TSVData> TSVData::GetDataFromTSVText(std::string_view text, int descriptorRowNumber) {
  if (descriptorRowNumber == -1) descriptorRowNumber = DefaultDescriptorRowNumber;
  TSVData data;
  // An empty list to begin with, so the tables returned early below have no keys and no rows.
  data.keys_ = std::make_shared<const std::vector<std::string>>();
  if (descriptorRowNumber < 1) {
    engine::Log::Error(fmt::format("{}Invalid descriptor row: {}", kTag, descriptorRowNumber));
    return std::nullopt;
  }
  const auto lines = SplitLines(text);
  const size_t d = static_cast<size_t>(descriptorRowNumber);
  // Too few lines give an empty table with a warning, while none is kept for a bad row number or a
  // short line.
  if (lines.size() < d) {
    engine::Log::Warning(fmt::format("{}No descriptor row", kTag));
    return data;
  }
  if (lines.size() == d) {
    engine::Log::Warning(fmt::format("{}No data", kTag));
    return data;
  }

  const size_t width = CountCells(lines[0]);
  // The lines above the names are not used, but a short one still means the
  // text is not the sheet it claims to be.
  for (size_t i = 1; i + 1 < d; ++i) {
    size_t n = CountCells(lines[i]);
    if (n < width) {
      ReportShortLine(i + 1, n, width);
      return std::nullopt;
    }
  }

  std::vector<std::string_view> cells;
  cells.reserve(width);
  if (size_t n = SplitCells(lines[d - 1], width, cells); n < width) {
    ReportShortLine(d, n, width);
    return std::nullopt;
  }
  // columns[k] is the cell that keys[k] came from, so both lists must grow together. The names
  // "id", "" and "name" give the columns 0 and 2, and a data line "7\tnote\tSword" then yields 7
  // and Sword.
  std::vector<size_t> columns;
  auto keys = std::make_shared<std::vector<std::string>>();
  for (size_t c = 0; c < cells.size(); ++c) {
    std::string_view name = Trim(cells[c]);
    if (name.empty()) continue;
    auto earlier = std::find(keys->begin(), keys->end(), name);
    // The first column of a name wins; a later one is logged with both zero-based positions and
    // its cells are left out.
    if (earlier != keys->end()) {
      size_t first = columns[static_cast<size_t>(earlier - keys->begin())];
      engine::Log::Error(fmt::format("{}Duplicate descriptor: {} at {} and {}", kTag, name, first, c));
      continue;
    }
    keys->emplace_back(name);
    columns.push_back(c);
  }
  data.keys_ = keys;

  data.rows_.reserve(lines.size() - d);
  // The row number counts from one, so as an index d is already the line after the names.
  for (size_t i = d; i < lines.size(); ++i) {
    size_t n = SplitCells(lines[i], width, cells);
    // Tested before the width, so a line holding nothing but the end marker is accepted and what
    // follows it is not checked.
    if (cells[0] == kEnd) break;
    if (n < width) {
      ReportShortLine(i + 1, n, width);
      return std::nullopt;
    }
    // Comes after the width check, so an ignored line still has to be complete.
    if (cells[0] == kIgnore) continue;
    std::vector<std::string> values;
    values.reserve(columns.size());
    // Values are copied as they stand; only the names are trimmed.
    for (size_t c : columns) values.emplace_back(cells[c]);
    data.rows_.emplace_back(data.keys_, std::move(values));
  }
  return data;
}

std::optional<TSVData> TSVData::GetDataFromTSVFile(const std::filesystem::path& filePath, int descriptorRowNumber) {
  auto text = storage::ReadFile(filePath);
  if (!text) {
    engine::Log::Error(fmt::format("{}Couldnt read file: {}", kTag, filePath.string()));
    return std::nullopt;
  }
  return GetDataFromTSVText(*text, descriptorRowNumber);
}

std::optional<std::vector<std::vector<std::string>>> TSVData::GetMatrixFromTSVText(std::string_view text) {
  const auto lines = SplitLines(text);
  // An empty text passes through as one row with one empty cell.
  const size_t width = CountCells(lines[0]);
  std::vector<std::vector<std::string>> matrix;
  matrix.reserve(lines.size());
  std::vector<std::string_view> cells;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (size_t n = SplitCells(lines[i], width, cells); n < width) {
      ReportShortLine(i + 1, n, width);
      return std::nullopt;
    }
    // No row is special here: names and marker lines end up in the matrix like the rest.
    matrix.emplace_back(cells.begin(), cells.end());
  }
  return matrix;
}

std::optional<std::vector<std::vector<std::string>>> TSVData::GetMatrixFromTSVFile(
    const std::filesystem::path& filePath) {
  auto text = storage::ReadFile(filePath);
  if (!text) {
    engine::Log::Error(fmt::format("{}Couldnt read file: {}", kTag, filePath.string()));
    return std::nullopt;
  }
  return GetMatrixFromTSVText(*text);
}

std::optional<TSVData::Row> TSVData::operator[](long rowIndex) const {
  // The negative test comes first, as the cast would turn -1 into a huge index.
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= rows_.size()) {
    engine::Log::Error(fmt::format("{}Trying to access over capacity: {} vs {}", kTag, rowIndex, rows_.size()));
    return std::nullopt;
  }
  return rows_[static_cast<size_t>(rowIndex)];
}

std::optional<TSVData::Row> TSVData::FindRow(const std::function<bool(const Row&)>& predicate) const {
  // Calling an empty std::function would throw, so it counts as no match.
  if (!predicate) return std::nullopt;
  for (const Row& row : rows_)
    if (predicate(row)) return row;
  return std::nullopt;
}

std::string TSVData::GetDebugString() const {
  std::string out = Join(Keys(), "\t");
  out += '\n';
  for (const Row& row : rows_) {
    out += row.DebugValsString();
    out += '\n';
  }
  return out;
}

}  // namespace ZNT::GoogleDriveAccess

#pragma once
// Describe-once record mapping. A record lists its members once, in
// declaration order, and that one list drives writing and reading:
//
//   struct Coins {
//     int64_t amount = 0;
//     std::string currency;
//     PET_JSON(amount, currency)
//   };
//
// A member whose JSON name differs from its C++ name is described by pairs:
//
//   PET_JSON_NAMED(("coins", amount_), ("currency", currency_))
//
// or by hand: template <class V> void DescribeMembers(V& v) { v("coins", amount_); }
// plus the same function marked const.
//
// Writing emits members in order with no whitespace, enumerations as their
// integer, floats as the shortest text that reads back as the same float.
// Reading merges: members present replace, members missing keep their value,
// unknown members are ignored, a member of the wrong type is skipped with one
// warning naming it. Lists and maps are replaced whole; by default one bad
// element skips the whole list, with ReadOptions::keepGoodElements only that
// element (a record's slot lists, see below, keep the slot as -1).
//
// A record whose integer lists are indexed by slot names them, so a bad entry
// empties its slot instead of shifting the others:
//
//   static constexpr std::string_view jsonSlotLists[] = {"equippedItems"};
//
// Text from outside is parsed by ParseValue / ParseOrderedValue only: they
// refuse nesting deeper than kMaxDepth, which every recursive walk of a value
// (copy, dump, compare) relies on to stay within the stack.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// ---- member list macros -------------------------------------------------
#define PET_JSON_PARENS ()
#define PET_JSON_EXPAND(...) PET_JSON_EXPAND3(PET_JSON_EXPAND3(PET_JSON_EXPAND3(PET_JSON_EXPAND3(__VA_ARGS__))))
#define PET_JSON_EXPAND3(...) PET_JSON_EXPAND2(PET_JSON_EXPAND2(PET_JSON_EXPAND2(PET_JSON_EXPAND2(__VA_ARGS__))))
#define PET_JSON_EXPAND2(...) PET_JSON_EXPAND1(PET_JSON_EXPAND1(PET_JSON_EXPAND1(PET_JSON_EXPAND1(__VA_ARGS__))))
#define PET_JSON_EXPAND1(...) __VA_ARGS__
#define PET_JSON_FOR_EACH(macro, ...) __VA_OPT__(PET_JSON_EXPAND(PET_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define PET_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(PET_JSON_FOR_EACH_AGAIN PET_JSON_PARENS(macro, __VA_ARGS__))
#define PET_JSON_FOR_EACH_AGAIN() PET_JSON_FOR_EACH_STEP

#define PET_JSON_VISIT_ONE(member) petJsonVisitor_(#member, member);
#define PET_JSON_VISIT_PAIR_(name, member) petJsonVisitor_(name, member);
#define PET_JSON_VISIT_PAIR(pair) PET_JSON_VISIT_PAIR_ pair

#define PET_JSON(...)                                           \
  template <class PetJsonVisitor>                               \
  void DescribeMembers(PetJsonVisitor& petJsonVisitor_) {       \
    PET_JSON_FOR_EACH(PET_JSON_VISIT_ONE, __VA_ARGS__)          \
  }                                                             \
  template <class PetJsonVisitor>                               \
  void DescribeMembers(PetJsonVisitor& petJsonVisitor_) const { \
    PET_JSON_FOR_EACH(PET_JSON_VISIT_ONE, __VA_ARGS__)          \
  }

#define PET_JSON_NAMED(...)                                     \
  template <class PetJsonVisitor>                               \
  void DescribeMembers(PetJsonVisitor& petJsonVisitor_) {       \
    PET_JSON_FOR_EACH(PET_JSON_VISIT_PAIR, __VA_ARGS__)         \
  }                                                             \
  template <class PetJsonVisitor>                               \
  void DescribeMembers(PetJsonVisitor& petJsonVisitor_) const { \
    PET_JSON_FOR_EACH(PET_JSON_VISIT_PAIR, __VA_ARGS__)         \
  }

// Records whose written form carries texts derived from other members: the
// reading side describes the record itself, every write describes a copy
// that OnBeforeSerialize has filled. The record keeps a private static
// Describe(v, self) listing its members.
#define PET_JSON_DESCRIBE_WITH_BEFORE_WRITE(Type) \
  template <class V>                              \
  void DescribeMembers(V& v) {                    \
    Describe(v, *this);                           \
  }                                               \
  template <class V>                              \
  void DescribeMembers(V& v) const {              \
    Type written = *this;                         \
    written.OnBeforeSerialize();                  \
    Describe(v, std::as_const(written));          \
  }

namespace jsonrec {

// Deepest nesting of arrays and objects accepted from text; the save record
// itself needs about six.
inline constexpr int kMaxDepth = 64;

struct ReadOptions {
  // A bad list element is dropped alone (a slot list's becomes -1) instead of
  // skipping the whole list: for reading into a fresh record, where the list
  // we had holds nothing worth keeping.
  bool keepGoodElements = false;
};

struct ReadReport {
  // Members and list elements skipped for their type, each logged once.
  int skipped = 0;
};

// Reads as a member whether it was there at all: `present` tells a missing
// member from one of the wrong type (`ok` false, `value` untouched).
template <class T>
struct Probe {
  bool present = false;
  bool ok = false;
  T value{};
};

namespace detail {

struct ProbeVisitor {
  template <class M>
  void operator()(const char*, M&) {}
};

template <class T>
concept Record = requires(T& t, const T& ct, ProbeVisitor& p) {
  t.DescribeMembers(p);
  ct.DescribeMembers(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsProbe : std::false_type {};
template <class T>
struct IsProbe<Probe<T>> : std::true_type {};

template <class R>
concept HasSlotLists = requires {
  std::size(R::jsonSlotLists);
};

template <class R>
bool IsSlotList(std::string_view name) {
  for (std::string_view s : R::jsonSlotLists)
    if (s == name) return true;
  return false;
}

template <class T>
concept Json = std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// The double whose shortest text equals the float's shortest text, so 0.1f is
// written as 0.1 and not as 0.10000000149011612.
double FloatAsDouble(float f);

// Replaces every ill-formed UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

void WarnWrongType(const std::string& path);

inline std::string Join(const std::string& path, std::string_view name) {
  if (path.empty()) return std::string(name);
  std::string out = path;
  out += '.';
  out += name;
  return out;
}

// ---- writing ---------------------------------------------------------------
template <class T>
nlohmann::ordered_json Write(const T& value);

struct WriteVisitor {
  nlohmann::ordered_json* out;
  template <class M>
  void operator()(const char* name, const M& member) {
    (*out)[name] = Write(member);
  }
};

template <class T>
nlohmann::ordered_json Write(const T& value) {
  using nlohmann::ordered_json;
  if constexpr (std::is_same_v<T, bool>) {
    return ordered_json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return ordered_json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (Integer<T>) {
    if constexpr (std::is_signed_v<T>)
      return ordered_json(static_cast<std::int64_t>(value));
    else
      return ordered_json(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return ordered_json(FloatAsDouble(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return ordered_json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ordered_json(value);
  } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    return value;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return ordered_json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } else if constexpr (IsOptional<T>::value) {
    if (!value) return ordered_json(nullptr);
    return Write(*value);
  } else if constexpr (IsVector<T>::value) {
    ordered_json arr = ordered_json::array();
    for (const auto& e : value) arr.push_back(Write(e));
    return arr;
  } else if constexpr (IsStringMap<T>::value) {
    ordered_json obj = ordered_json::object();
    for (const auto& [k, e] : value) obj[k] = Write(e);
    return obj;
  } else if constexpr (Record<T>) {
    ordered_json obj = ordered_json::object();
    WriteVisitor w{&obj};
    value.DescribeMembers(w);
    return obj;
  } else {
    static_assert(sizeof(T) == 0, "jsonrec: unsupported member type");
  }
}

// ---- reading ---------------------------------------------------------------
struct ReadContext {
  ReadOptions options;
  ReadReport report;
  void Skipped(const std::string& path) {
    WarnWrongType(path);
    ++report.skipped;
  }
};

// Reads `j` into `value`. False when `j` has the wrong type for `value`
// (value untouched); nested members of the wrong type are skipped and logged
// without failing the enclosing record.
template <class J, class T>
bool Read(const J& j, T& value, const std::string& path, ReadContext& ctx);

template <class I, class J>
bool ReadInteger(const J& j, I& value) {
  using L = std::numeric_limits<I>;
  if (j.is_number_unsigned()) {
    auto u = j.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(L::max())) return false;
    value = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s < static_cast<std::int64_t>(L::min()) || s > static_cast<std::int64_t>(L::max())) return false;
    } else {
      if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(L::max())) return false;
    }
    value = static_cast<I>(s);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.template get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // Bounds in double: the max of a 64-bit type rounds up to 2^64 / 2^63, so
    // compare with < against the power of two.
    if (d < static_cast<double>(L::min())) return false;
    if (d >= std::ldexp(1.0, L::digits)) return false;
    value = static_cast<I>(d);
    return true;
  }
  return false;
}

// A list indexed by slot: as long as the text's list, a bad entry is an empty
// slot (-1), so the entries after it stay in their slots.
template <class J, class V>
bool ReadSlots(const J& j, V& value, const std::string& path, ReadContext& ctx) {
  if (!j.is_array()) return false;
  V fresh;
  fresh.reserve(j.size());
  size_t index = 0;
  for (const auto& e : j) {
    typename V::value_type item{};
    if (!ReadInteger(e, item)) {
      ctx.Skipped(path + "[" + std::to_string(index) + "]");
      item = static_cast<typename V::value_type>(-1);
    }
    fresh.push_back(item);
    ++index;
  }
  value = std::move(fresh);
  return true;
}

template <class J, class R>
struct ReadVisitor {
  const J* object;
  const std::string* path;
  ReadContext* ctx;
  template <class M>
  void operator()(const char* name, M& member) {
    auto it = object->find(name);
    if (it == object->end()) return;
    std::string memberPath = Join(*path, name);
    if constexpr (HasSlotLists<R> && IsVector<M>::value) {
      if constexpr (Integer<typename M::value_type>) {
        if (ctx->options.keepGoodElements && IsSlotList<R>(name)) {
          if (!ReadSlots(*it, member, memberPath, *ctx)) ctx->Skipped(memberPath);
          return;
        }
      }
    }
    if (!Read(*it, member, memberPath, *ctx)) ctx->Skipped(memberPath);
  }
};

template <class J, class T>
bool Read(const J& j, T& value, const std::string& path, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    value = j.template get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(j, raw)) return false;
    value = static_cast<T>(raw);
    return true;
  } else if constexpr (Integer<T>) {
    return ReadInteger(j, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    if (j.is_number_unsigned())
      value = static_cast<T>(j.template get<std::uint64_t>());
    else if (j.is_number_integer())
      value = static_cast<T>(j.template get<std::int64_t>());
    else {
      double d = j.template get<double>();
      // Out of a float's range the conversion is undefined: treat as wrong.
      if constexpr (std::is_same_v<T, float>)
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
      value = static_cast<T>(d);
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    value = j.template get<std::string>();
    return true;
  } else if constexpr (Json<T>) {
    if constexpr (std::is_same_v<T, J>)
      value = j;
    else
      value = T::parse(j.dump(-1, ' ', false, J::error_handler_t::replace));
    return true;
  } else if constexpr (IsProbe<T>::value) {
    value.present = true;
    value.ok = Read(j, value.value, path, ctx);
    return value.ok;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      value.reset();
      return true;
    }
    typename T::value_type inner = value ? *value : typename T::value_type{};
    if (!Read(j, inner, path, ctx)) return false;
    value = std::move(inner);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T fresh;
    fresh.reserve(j.size());
    size_t index = 0;
    for (const auto& e : j) {
      typename T::value_type item{};
      std::string itemPath = path + "[" + std::to_string(index++) + "]";
      if (Read(e, item, itemPath, ctx)) {
        fresh.push_back(std::move(item));
        continue;
      }
      // By default one element of the wrong type rejects the whole list: a
      // list with a hole is worse than the list we had.
      if (!ctx.options.keepGoodElements) return false;
      ctx.Skipped(itemPath);
    }
    value = std::move(fresh);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return false;
    T fresh;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type item{};
      if (!Read(it.value(), item, Join(path, it.key()), ctx)) return false;
      fresh.emplace(it.key(), std::move(item));
    }
    value = std::move(fresh);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    ReadVisitor<J, T> r{&j, &path, &ctx};
    value.DescribeMembers(r);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "jsonrec: unsupported member type");
  }
}

}  // namespace detail

// Parses JSON text; never throws. Ill-formed UTF-8 is replaced with U+FFFD.
// None, with the reason in *error, for text that is not JSON or nests deeper
// than kMaxDepth.
std::optional<nlohmann::json> ParseValue(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseOrderedValue(std::string_view text, std::string* error = nullptr);

// Whether no array or object in the text (outside strings) lies deeper than
// `maxDepth`; a top-level object is depth 1.
bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth);

template <class T>
nlohmann::ordered_json ToValue(const T& record) {
  return detail::Write(record);
}

// Compact text: members in declaration order, no whitespace.
template <class T>
std::string ToJson(const T& record) {
  return detail::Write(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Merges `value` into `record`. False (record untouched) when `value` is not
// of the record's shape at the top (not an object for a record). What was
// skipped below the top goes to *report.
template <class T, class J>
requires detail::Json<J>
bool FromValue(const J& value, T& record, const ReadOptions& options = {}, ReadReport* report = nullptr) {
  detail::ReadContext ctx{options, {}};
  bool ok = detail::Read(value, record, std::string(), ctx);
  if (report) *report = ctx.report;
  return ok;
}

// Merges JSON text into `record`. False (record untouched) when the text does
// not parse or is not a JSON object (for a record).
template <class T>
bool FromJson(std::string_view text, T& record, const ReadOptions& options = {}, ReadReport* report = nullptr) {
  auto parsed = ParseOrderedValue(text);
  if (!parsed) return false;
  return FromValue(*parsed, record, options, report);
}

}  // namespace jsonrec

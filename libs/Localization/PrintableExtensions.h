/*
 * Turns a collection into text for log lines, with each element converted by ToString or by a
 * function from the caller. The overloads all end in the one that takes a pointer and a converter,
 * so null, empty and separator handling live there alone.
 */
#pragma once
// Collections as one line ("{ a, b }") or one element per line, for log lines.
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace ZNT::Localization::Extensions::Printables {

class PrintableExtensions {
 public:
  enum class PrintDir { Horizontal = 0, Vertical = 1 };
  struct Options {
    std::string opening;
    std::string separator;
    std::string ending;
  };
  // For 1 and 2, Horizontal gives "{ 1, 2 }", and Vertical puts each number on its own line,
  // indented by two spaces.
  static Options OptionsFor(PrintDir dir) {
    if (dir == PrintDir::Vertical) return {"{\n  ", ",\n  ", "\n}"};
    return {"{ ", ", ", " }"};
  }

  // The item's text, or "null" for an absent one.
  template <class T>
  static std::string ToString(const T& item) {
    // Pointers are followed until a value or a null is reached. The branches are chosen at compile
    // time, so a type convertible to std::string needs no stream operator.
    if constexpr (std::is_pointer_v<T>) {
      if (!item) return "null";
      return ToString(*item);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(item);
    } else {
      std::ostringstream out;
      out << item;
      return out.str();
    }
  }

  template <class C>
  static std::string ToPrintableString(const C* collection, PrintDir dir = PrintDir::Horizontal) {
    return ToPrintableString(
        collection, [](const auto& e) { return ToString(e); }, dir);
  }
  template <class C>
  static std::string ToPrintableString(const C& collection, PrintDir dir = PrintDir::Horizontal) {
    return ToPrintableString(&collection, dir);
  }
  // The constraint keeps a PrintDir in second place from being taken for a converter.
  template <class C, class F>
  requires std::is_invocable_v<F, const typename C::value_type&>
  static std::string ToPrintableString(const C* collection, F convert, PrintDir dir = PrintDir::Horizontal) {
    if (!collection) return "<nullCollection>";
    // An empty collection prints as "{}" in both directions, without the inner spaces or line
    // breaks.
    if (collection->empty()) return "{}";
    const Options o = OptionsFor(dir);
    std::string out = o.opening;
    bool first = true;
    for (const auto& e : *collection) {
      if (!first) out += o.separator;
      first = false;
      // The converter may return anything ToString accepts, a null pointer included, which prints
      // as "null".
      out += ToString(convert(e));
    }
    return out + o.ending;
  }
  template <class C, class F>
  requires std::is_invocable_v<F, const typename C::value_type&>
  static std::string ToPrintableString(const C& collection, F convert, PrintDir dir = PrintDir::Horizontal) {
    return ToPrintableString(&collection, convert, dir);
  }
};

}  // namespace ZNT::Localization::Extensions::Printables

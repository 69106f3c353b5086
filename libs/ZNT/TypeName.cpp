/*
 * Turns a type's mangled name into its bare class name, falling back to the raw name when
 * demangling fails.
 */
#include "libs/ZNT/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZNT {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
  // Drop template arguments, then every enclosing scope.
  std::string out;
  int depth = 0;
  for (char ch : full) {
    if (ch == '<')
      ++depth;
    else if (ch == '>')
      --depth;
    else if (depth == 0)
      out += ch;
  }
  // Arguments went first because they may hold scopes too: "ns::Box<a::B>" is "ns::Box" by now and
  // ends as "Box".
  auto pos = out.rfind("::");
  if (pos != std::string::npos) out = out.substr(pos + 2);
  return out;
}

}  // namespace ZNT

#pragma once
// The simple (unqualified, template-free) name of a type, for objects that
// are named after the type that created them.
#include <string>
#include <typeinfo>

namespace ZNT {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace ZNT

#pragma once
// Marks a singleton type as instantiated from a named engine template:
//
//   class Foo : public ZNT::Singleton<Foo> {
//    public:
//     static constexpr ZNT::TemplateAttribute Template{"FooTemplate"};
//   };
#include <string_view>

namespace ZNT {

struct TemplateAttribute {
  std::string_view ResourcesPath;
};

template <class T>
concept HasTemplateAttribute = requires {
  { T::Template.ResourcesPath } -> std::convertible_to<std::string_view>;
};

}  // namespace ZNT

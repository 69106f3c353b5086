#pragma once
// Composite format strings: "{0}", "{1,-5}", "{0:0.#}", with "{{" and "}}"
// for literal braces. Arguments are texts, so a format specifier changes
// nothing and an alignment pads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZNT::Localization {

// The formatted text, or nothing with `error` set when the format is bad or
// names an argument that was not given.
std::optional<std::string> FormatComposite(std::string_view format, const std::vector<std::string>& args,
                                           std::string& error);

}  // namespace ZNT::Localization

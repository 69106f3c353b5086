#include "libs/Localization/Font.h"

#include <algorithm>

namespace ZNT::Localization {
namespace {
std::vector<std::string>& Installed() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

const std::vector<std::string>& FontServices::GetOSInstalledFontNames() { return Installed(); }

void FontServices::SetOSInstalledFontNames(std::vector<std::string> names) { Installed() = std::move(names); }

std::optional<Font> FontServices::CreateDynamicFontFromOSFont(const std::string& name, int size) {
  const auto& names = Installed();
  if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
  return Font{name, size};
}

}  // namespace ZNT::Localization

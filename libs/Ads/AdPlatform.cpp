/*
 * Reads the platform name from a text resource on first use and keeps it for the process, trimming
 * trailing spaces and line ends so that exact comparisons work.
 */
#include "libs/Ads/AdPlatform.h"

#include "platform/storage/Resources.h"

namespace ZNT::Ads {
const std::string& CurrentPlatform() {
  static const std::string platform = [] {
    constexpr const char* kCurrent = "project-plugin-params-current";
    if (!storage::Resources::Exists(kCurrent)) return std::string();
    auto text = storage::Resources::LoadText(kCurrent);
    std::string s = text ? *text : std::string();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
  }();
  return platform;
}
}  // namespace ZNT::Ads

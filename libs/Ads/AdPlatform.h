#pragma once
// The platform the game was built for, as the plug-in parameters name it
// ("Android", "iOS"); empty when the resource is missing.
#include <string>

namespace ZNT::Ads {
const std::string& CurrentPlatform();
inline bool RunsOnAndroid() { return CurrentPlatform() == "Android"; }
inline bool RunsOnIOS() { return CurrentPlatform() == "iOS"; }
}  // namespace ZNT::Ads

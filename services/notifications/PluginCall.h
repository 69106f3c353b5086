#pragma once
// The bridge lets every Java-side failure through to its caller. Neither a
// pause nor the start-up may stop the game on one: the callers here run each
// plug-in operation through this, which logs the failure once and lets them
// go on with their next step.
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace ZNT::Notifications::Internal {

template <class F>
bool TryPluginCall(std::string_view tag, std::string_view what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(tag) + std::string(what) + " failed: " + e.what());
    return false;
  }
}

}  // namespace ZNT::Notifications::Internal

#pragma once
// What the home and the arcade ask of the main tutorials: whether one runs
// (back keys are ignored meanwhile, the arcade tile skips the power-up shop,
// the arcade's back button waits while the content tutorial leads). The
// tutorial library answers through this port when it installs; the home
// never includes it, and with nothing installed no tutorial runs.
#include <functional>

namespace Tutorial {

// The step value a finished (or skipped) main tutorial leaves behind.
inline constexpr int kMainTutorialFinishedStep = 11;

struct MainTutorialPort {
  std::function<bool()> basicRunning;
  std::function<bool()> contentRunning;
};
MainTutorialPort& MainTutorials();

// Whether either tutorial runs.
bool AnyMainTutorialRunning();
// Whether the content tutorial runs.
bool ContentTutorialRunning();

}  // namespace Tutorial

/*
 * Connects the sample rater to the panel's counters and window, and carries the window's answer
 * back to the rater. Init installs getters that read the counters live, so a button press counts
 * at the next check.
 */
#include "services/rater/Example/StandardRater.h"

#include "platform/engine/Log.h"
#include "services/rater/Example/RaterExample.h"

namespace ZNT::Rater::Example {

void StandardRater::Init() {
  // Goes first so that the override is in place before the base start-up runs.
  SetConfigOverride(kOverride, "example");
  StandardRaterBase::Init([] { return SessionInfo::Session; }, [] { return SessionInfo::GameCounter; },
                          [] { return SessionInfo::GameBalance; }, [] { return SessionInfo::WonInARow; },
                          [] {
                            // The panel is looked up at each call; without a panel or window the
                            // answer is "not ready".
                            RaterExample* example = RaterExample::Instance();
                            return example && example->window;
                          },
                          [] {
                            RaterExample* example = RaterExample::Instance();
                            if (RaterWindow* w = example ? example->window.get() : nullptr)
                              w->gameObject().SetActive(true);
                          });
  SetAnalyticsAction([](const std::string& category, const std::string& action) {
    engine::Log::Info("Reporting event to analytics: " + category + " | " + action);
  });
}

void RaterWindow::RateAction(int i) {
  StandardRater* rater = StandardRater::Instance();
  // An index outside 0 to 2 reports nothing and leaves the window open.
  if (!rater || i < 0 || i > 2) return;
  if (i == 2)
    rater->HighAction();
  else if (i == 1)
    rater->LowAction();
  else
    rater->NoAction();
  gameObject().SetActive(false);
}

}  // namespace ZNT::Rater::Example

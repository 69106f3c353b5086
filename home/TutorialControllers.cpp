/*
 * Keeps one shared port, created on first use, and tests each callback before calling it, because
 * calling an empty std::function throws.
 */
#include "home/TutorialControllers.h"

namespace Tutorial {

MainTutorialPort& MainTutorials() {
  static MainTutorialPort port;
  return port;
}

bool ContentTutorialRunning() {
  const MainTutorialPort& port = MainTutorials();
  return port.contentRunning && port.contentRunning();
}

bool AnyMainTutorialRunning() {
  const MainTutorialPort& port = MainTutorials();
  return ContentTutorialRunning() || (port.basicRunning && port.basicRunning());
}

}  // namespace Tutorial

#pragma once
// The rating library's sample: a rater on the sample's own counters and
// window, for trying the library out on a test panel. The game does not use it.
#include <string>

#include "platform/engine/Component.h"
#include "services/rater/StandardRaterBase.h"

namespace ZNT::Rater::Example {

// The sample's four counters, changed by the panel's buttons.
struct SessionInfo {
  static inline int Session = 0;
  static inline int GameCounter = 0;
  static inline int GameBalance = 0;
  static inline int WonInARow = 0;
};

class StandardRater : public Standard::StandardRaterBase<StandardRater> {
 public:
  // A text that is no document: it fails validation, the base values stay,
  // and nothing is downloaded.
  static constexpr const char* kOverride = "example override, not a document";
  void Init() override;
};

// The sample's window: 2 high, 1 low, 0 later, then it hides.
class RaterWindow : public engine::Component {
 public:
  void RateAction(int i);
};

}  // namespace ZNT::Rater::Example

#pragma once
// The game's rater: the four counters of GameSessionInfo, the home's rater
// popup as its window, and a reporter that sends nothing.
#include <string>
#include <vector>

#include "services/rater/StandardRaterBase.h"

class StandardRater : public ZNT::Rater::Standard::StandardRaterBase<StandardRater> {
 public:
  std::vector<std::string> triggers{"show_apprater_1", "show_apprater_2"};

  // Once per start-up, after achievements: also counts this start-up.
  void Init() override;
};

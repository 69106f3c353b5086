#pragma once
// What the season-end and league-end popups share: the boxes of a reward
// list, and the totals they are built from (currencies summed, chests
// counted per id in the order they were first met).
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"

class RewardBox;

namespace UI::Popups {

struct RewardTotals {
  int soft = 0;
  int hard = 0;
  std::vector<std::pair<int, int>> chests;  // (chest id, count), first-counted order

  // Negative ids stand for no chest.
  void CountChest(int chestID);
};

// A fresh box of the reward-box template under `holder`.
RewardBox* AddRewardBox(engine::SceneObject* holder);

// The reward-box template: picture, amount box and label, claimed mark.
constexpr const char* kRewardBoxTemplate = "RewardBox";
void RegisterRewardBoxTemplate();

}  // namespace UI::Popups

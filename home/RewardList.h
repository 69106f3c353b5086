#pragma once
// What the season-end and league-end popups share: the boxes of a reward
// list, and the totals they are built from (currencies summed, chests
// counted per id in the order they were first met).
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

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

// The currency boxes of `totals`, premium before soft, each only when due.
void AddCurrencyBoxes(engine::SceneObject* holder, const RewardTotals& totals);
// One box a chest id, with its count.
void AddChestBoxes(engine::SceneObject* holder, const RewardTotals& totals);

// The frame both popups stand on: the background, then the title and its
// leaves. Returns the background, under which the popup adds its own lines.
template <class P>
engine::SceneObject* BuildRewardPopupFrame(engine::SceneObject& root, P* popup) {
  engine::SceneObject* bg = ui::CreateUiObject("Background", &root);
  bg->AddComponent<ui::Image>()->sprite = "popup_background";
  popup->background = ui::GetRectTransform(bg);
  popup->background->SetSizeDelta({900.0f, 1000.0f});
  engine::SceneObject* title = ui::CreateUiObject("Title", bg);
  popup->titleObj = title;
  popup->titleLabel = title->AddComponent<ui::Text>();
  popup->leftLeafObj = ui::CreateUiObject("LeftLeaf", bg);
  popup->rightLeafObj = ui::CreateUiObject("RightLeaf", bg);
  return bg;
}

// The frame's last lines: the reward list, hidden until there is something
// to claim, and the close button.
template <class P>
void BuildRewardPopupList(engine::SceneObject* bg, P* popup) {
  engine::SceneObject* list = ui::CreateUiObject("RewardList", bg);
  list->SetActive(false);
  popup->rewardList = list;
  popup->rewardListHolder = ui::CreateUiObject("Holder", list);
  engine::SceneObject* close = ui::CreateUiObject("CloseButton", bg);
  ui::GetRectTransform(close)->SetSizeDelta({200.0f, 120.0f});
  close->AddComponent<ui::Image>()->sprite = "bttn_close";
  close->AddComponent<ui::Button>()->onClick += [popup] { popup->ClosePopup(); };
}

// The reward-box template: picture, amount box and label, claimed mark.
constexpr const char* kRewardBoxTemplate = "RewardBox";
void RegisterRewardBoxTemplate();

}  // namespace UI::Popups

#pragma once
// What the season-end and league-end popups share: the boxes of a reward
// list, and the totals they are built from (currencies summed, chests
// counted per id in the order they were first met).
#include <utility>
#include <vector>

#include "foundation/UiBuild.h"
#include "home/popups/PopupBuild.h"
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
// leaves, held to its top edge so they stay in place when the background
// grows for a reward list. Returns the background, under which the popup
// adds its own lines.
template <class P>
engine::SceneObject* BuildRewardPopupFrame(engine::SceneObject& root, P* popup) {
  ui::Image* bg = uibuild::Picture("Background", &root, {0.5f, 0.5f}, {}, {900.0f, 1000.0f}, "popup_background");
  bg->raycastTarget = false;
  popup->background = bg->rectTransform();
  engine::SceneObject* b = &bg->gameObject();
  ui::Text* title = uibuild::Label("Title", b, {0.5f, 1.0f}, {0.0f, -110.0f}, {700.0f, 120.0f});
  title->fontSize = 64.0f;
  popup->titleObj = &title->gameObject();
  popup->titleLabel = title;
  popup->leftLeafObj =
      &uibuild::Picture("LeftLeaf", b, {0.0f, 1.0f}, {40.0f, -40.0f}, {180.0f, 180.0f}, "leaf_1")->gameObject();
  popup->rightLeafObj =
      &uibuild::Picture("RightLeaf", b, {1.0f, 1.0f}, {-40.0f, -40.0f}, {180.0f, 180.0f}, "leaf_2")->gameObject();
  for (engine::SceneObject* leaf : {popup->leftLeafObj.get(), popup->rightLeafObj.get()})
    leaf->GetComponent<ui::Image>()->raycastTarget = false;
  return b;
}

// The frame's last lines: the reward list above the bottom edge, hidden
// until there is something to claim, and the close button on that edge.
template <class P>
void BuildRewardPopupList(engine::SceneObject* bg, P* popup) {
  engine::SceneObject* list = uibuild::Child("RewardList", bg, {0.5f, 0.0f}, {0.0f, 560.0f}, {840.0f, 620.0f});
  list->SetActive(false);
  popup->rewardList = list;
  engine::SceneObject* holder = uibuild::Stretched("Holder", list);
  popup->rewardListHolder = holder;
  uibuild::Button("CloseButton", bg, {0.5f, 0.0f}, {0.0f, 110.0f}, {300.0f, 130.0f},
                  home::build::On(popup, [](P& p) { p.ClosePopup(); }), "bttn_close");
}

// Stands the holder's active boxes in rows of `columns`, each row and the
// block of rows centred on the holder, one `cell` apart.
void ArrangeRewardBoxes(engine::SceneObject* holder, int columns = 4, glm::vec2 cell = {240.0f, 300.0f});

// The reward-box template: picture, amount box and label, claimed mark.
constexpr const char* kRewardBoxTemplate = "RewardBox";
void RegisterRewardBoxTemplate();

}  // namespace UI::Popups

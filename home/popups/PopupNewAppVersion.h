#pragma once
// The notice about a new version of the game, shown at start-up when the
// downloaded new-version file asks for it; and the rate-the-game question
// with its currency reward.
#include <string>
#include <string_view>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

class PopupNewAppVersion : public Popup, public PopupNewAppVersionSetUp {
 public:
  engine::Ref<ui::Text> bubbleLabel, infoLabel, buttonLabel;
  engine::Ref<engine::SceneObject> closeBttn, downloadBttn;
  std::string _popupUrl;

  static constexpr size_t kMaxUrlLength = 2048;
  // What each label can show at its size, in characters; a longer text from
  // the file is cut there (an ellipsis marks the cut), so it never spills
  // over the popup and its buttons.
  static constexpr size_t kMaxBubbleLength = 90;
  static constexpr size_t kMaxInfoLength = 240;
  static constexpr size_t kMaxButtonLength = 24;
  static std::string CutToShow(std::string_view text, size_t maxLength);
  // The address comes from a downloaded file: only an https address of at
  // most kMaxUrlLength characters, without control characters, is opened.
  static bool IsAllowedUrl(std::string_view url);

  // A file that is not a JSON object, lacks a member or has one of the wrong
  // type destroys the popup unqueued (one log line), as does "show_popup"
  // false.
  void Init(const std::string& jsonConfig) override;
  void OpenPopup() override;
  void ClosePopup() override;
  // Opens the address through the platform's URL opener; the popup stays.
  void BttnUrlClick();
};

class RaterPopup : public Popup, public RaterPopupSetUp {
 public:
  engine::Ref<ui::Text> softLabel, hardLabel;
  engine::Ref<ui::RectTransform> titleObj, leafObj;

  void Init() override;
  void OpenPopup() override;
  void ClosePopup() override;
  // 0 later, 1 a low rating, 2 a high rating; any answer closes the popup.
  void RateAction(int i);
  void AddReward();
};

void RegisterNewVersionAndRaterTemplates();

}  // namespace UI::Popups

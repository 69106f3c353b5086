#pragma once
// The small popups that carry a message: the warning (not enough currency,
// no ad video, the quit question), the information text (automatic care, a
// minigame power-up) and the active dino's tutorial line.
#include <functional>
#include <string>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

class PopupTextWarn : public Popup, public PopupTextWarnSetUp {
 public:
  engine::Ref<ui::Text> textInfoLabel;
  engine::Ref<ui::Button> bttnOK, bttnCancel;
  engine::Ref<ui::RectTransform> mainPanel, infoCircle, infoCircleIcon, leaf1, leaf2;
  tween::Sequence _sequence;

  // How the quit answer ends the game; empty: the engine quits at the end of
  // the frame, once the click has been handled.
  static inline std::function<void()> quitApplication;

  void InitInfo(const std::string& textInfo) override;
  void InitCurrency(int currencyAmount, int currencyType) override;
  void InitQuit() override;
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnOKClick();
  void BttnCancelClick();

  bool isQuitQuestion() const { return quit_; }

 private:
  void CentreOK();
  void SwingLeaf();
  void KillTweens();
  bool quit_ = false;
};

class PopupTextInfo : public Popup, public PopupTextInfoSetUp {
 public:
  engine::Ref<ui::Text> infoLabel;
  engine::Ref<ui::RectTransform> infoObj, leafObj;

  void InitAutoRegen() override;
  void InitMinigamePowerup(const std::string& text) override;
  void OpenPopup() override;
  void ClosePopup() override;
};

class PopupTutorialInfo : public Popup, public PopupTutorialInfoSetUp {
 public:
  engine::Ref<ui::Text> titleLabel, infoLabel;
  engine::Ref<ui::Image> avatarImage;
  engine::Ref<ui::RectTransform> leafObj;

  void Init(const std::string& tutorialTextID) override;
  void OpenPopup() override;
  void ClosePopup() override;
};

// The three popups' templates under their factory names; kept when one is
// registered already.
void RegisterMessagePopupTemplates();

}  // namespace UI::Popups

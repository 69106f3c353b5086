#pragma once
// The settings window: music, sound and vibration switches, the ad-targeting
// consent, the language list, the player's profile (name and avatar, with an
// editor), the social login, the games-service sign-in and achievements, and
// the credits. Every change is stored at once.
#include <string>
#include <vector>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "home/settings/SettingsWidgets.h"
#include "libs/Localization/Labels.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

class PopupSettings : public Popup, public PopupSettingsSetUp {
 public:
  engine::Ref<ui::Text> playerName;
  engine::Ref<ui::Slider> musicToogle;
  engine::Ref<ui::Slider> soundToogle;
  engine::Ref<ui::Slider> vibrationToogle;
  engine::Ref<ui::Toggle> privacyPolicyToogle;
  engine::Ref<UI::Settings::Dropdown> languageDropdown;
  engine::Ref<engine::SceneObject> facebookCheckmark;
  engine::Ref<ui::Image> facebookPicture;
  engine::Ref<ui::Image> playerAvatar;
  engine::Ref<ZNT::Localization::LocalizedLabel> facebookBttnLabel;
  engine::Ref<ZNT::Localization::LocalizedLabel> googleBttnLabel;
  engine::Ref<engine::SceneObject> changeProfile;
  std::string avatarTemplate = "SettingsAvatarButton";
  engine::Ref<engine::SceneObject> avatarListHolder;
  engine::Ref<ui::InputField> playerNameInput;
  engine::Ref<ui::Image> playerAvatarPopup;
  engine::Ref<ui::RectTransform> playerNamePopup;
  engine::Ref<engine::SceneObject> creditsButton;
  engine::Ref<engine::SceneObject> creditsPanel;
  // Every localised label under the popup, active or not, held by handle.
  std::vector<engine::Ref<engine::Component>> localizedLabelList;
  engine::Ref<ui::RectTransform> topPanel;
  engine::Ref<ui::RectTransform> topLeaf;
  engine::Ref<ui::RectTransform> rightLeaf;
  engine::Ref<ui::RectTransform> botLeaf;
  engine::Ref<ui::RectTransform> settingsIcon;
  tween::Sequence _topLeafSequence;
  tween::Sequence _rightLeafSequence;
  tween::Sequence _botLeafSequence;

  void Init() override;
  void OpenPopup() override;
  void ClosePopup() override;

  void BttnCloseSettings();
  void ToogleMusic(float value);
  void ToogleSound(float value);
  void ToogleVibration(float value);
  void ChangeLanguage(int index);
  void TooglePrivacyPolicy(bool on);
  void OpnePrivacyPolicyLink() {}
  void ShowCredits();
  void LoginFacebook();
  void LoginGooglePlay();
  void ButtonAchievements();
  void ShowPlayerProfile();
  void HidePlayerProfile();

  void Refresh();
  void RefreshPlayerName(const std::string& name);
  void RefreshFacebookBttnText();
  void RefreshGoogleBttnText();
  void RefreshAvatar();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool CreditsOpen() const;
  void DoAnimate();
  void DoStopAnimate();
  void SwingTopLeaf();
  void SwingRightLeaf();
  void SwingBotLeaf();
  void SpinIcon();
  void ShakeNameBox();

  // Listener ids while the popup object is active.
  int loginChanged_ = 0, pictureChanged_ = 0, avatarChanged_ = 0, nameChanged_ = 0;
  bool listening_ = false;
};

// The popup's template under its factory name, and the templates it copies
// (avatar buttons, credits lines); kept when registered already.
void RegisterPopupSettingsTemplate();

}  // namespace UI::Popups

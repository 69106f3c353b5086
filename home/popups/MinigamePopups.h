#pragma once
// The popups that serve the minigames: the loading cover while a minigame
// scene loads, the battle rules, and a minigame's first-play tutorial as
// swipeable pages on the home carousel.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/tables/GameEnums.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

class ItemView;

namespace UI::Popups {

class PopupArcadeLoading : public Popup, public PopupArcadeLoadingSetUp {
 public:
  engine::Ref<ui::Text> loadingLabel;
  engine::Ref<ui::RectTransform> playerBox;
  engine::Ref<ui::Text> playerNameLabel, playerDinoNameLabel, playerBestScoreLabel;
  std::string serachingText;
  int searchingID = 0;

  // The dots after the searching text for dot state 0 to 3.
  static const char* Dots(int state);

  void Init(MinigameType minigameType) override;
  void UpdateLoading();
  // The scene that was loading has become the active one.
  void OnSceneLoaded();
  void OpenPopup() override;
  void Update() override;

 private:
  int sceneAtInit_ = -1;
  bool listening_ = false;
};

class PopupBattleInfo : public Popup, public PopupBattleInfoSetUp {
 public:
  engine::Ref<ui::RectTransform> infoObj, leafObj;

  void Init() override;
  void OpenPopup() override;
  void ClosePopup() override;
};

class PopupMinigameTutorial : public Popup, public PopupMinigameTutorialSetUp {
 public:
  std::string tutorialStepTemplate = "MinigameTutorialStep";
  engine::Ref<engine::SceneObject> tutorialStepHolder;
  std::string pageTemplate = "MinigameTutorialPage";
  engine::Ref<engine::SceneObject> pageHolder;
  engine::Ref<ui::Button> bttnPreviousStep, bttnNextStep;
  engine::Ref<ui::RectTransform> infoObj, leafObj;
  MinigameType _mingiameType = MinigameType::NONE;
  int _tutorialSteps = 3;
  int _currentStep = 0;
  engine::Ref<ItemView> _itemView;

  // A sprite's size in pixels, where the pictures are known; without an
  // answer the page's picture keeps the template's size as its own.
  static inline std::function<std::optional<glm::vec2>(const std::string& sprite)> spriteNativeSize;
  // The page picture's size for a sprite of `native` size: each side a
  // 1.7th of the native one, at most 675 wide and 320 high.
  static glm::vec2 PictureSize(glm::vec2 native);

  void Init(const std::string& translationsID, const std::vector<std::string>& spriteList, int tutorialSteps) override;
  void BttnNextStepClick();
  void BttnPreviousStepClick();
  void PageChanged();
  void RefreshPagination();
  void OpenPopup() override;
  void ClosePopup() override;
  void OnDestroy() override;

 private:
  void GoTo(int step);
  int pageChangeId_ = -1;
};

void RegisterMinigamePopupTemplates();

}  // namespace UI::Popups

#pragma once
// The one place popups are created, one per scene that shows popups. Every
// Show... copies a popup template under this object and calls the copy's
// set-up, which enqueues it. It also owns the dim backdrop behind popups and
// the home entry, level-up and chest routines.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Controller.h"
#include "foundation/tables/GameEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class Dedu;
struct shop_tsv;

class MenuPopupController : public Controller<MenuPopupController> {
 public:
  // Popup templates by name; each popup registers its own under that name.
  std::string popupDinoLevelUp = "PopupDinoLevelUp";
  std::string popupOpenChest = "PopupOpenChest";
  std::string popupSettings = "PopupSettings";
  std::string popupRater = "RaterPopup";
  std::string popupDinoNameChange = "PopupDinoNameChange";
  std::string popupTextWarn = "PopupTextWarn";
  std::string popupTextInfo = "PopupTextInfo";
  std::string popupSpecialOffer = "PopupSpecialOffer";
  std::string popupBattleInfo = "PopupBattleInfo";
  std::string popupLeagueEnd = "PopupLeagueEnd";
  std::string popupDazerediEnd = "PopupDazerediEnd";
  std::string popupArcadeLoading = "PopupArcadeLoading";
  std::string popupTutorialInfo = "PopupTutorialInfo";
  std::string popupMinigameTutorial = "PopupMinigameTutorial";
  std::string popupNewAppVersion = "PopupNewAppVersion";
  engine::Ref<ui::Image> fade;
  engine::RoutineHandle _levelupPopupsRoutine;
  engine::RoutineHandle _chestPopupsRoutine;
  engine::RoutineHandle _menuEntryPopupsRoutine;

  // Whether the season pass has ended; filled by the season pass (empty: it
  // has not).
  static inline std::function<bool()> hasSeasonPassEnded;

  void ShowPopupDinoLevelUp(Dedu* dino, int dinoLvlUp);
  void ShowPopupOpenChest(int chestID, int chestAmount);
  void ShowPopupSettings();
  void ShowPopupQuitGame();
  void ShowPopupDinoChangeName(bool hatchDinoMode);
  void ShowPopupSpecialOffer(const shop_tsv& specialOfferTSV);
  void ShowPopupRater();
  void ShowPopupNotEnoughCurrency(int currencyAmount, int currencyType);
  void ShowPopupNoAdVideo();
  void ShowPopupPowerupInfo(const std::string& textInfo);
  void ShowPpupNewAppVersion(const std::string& jsonConfig);
  void ShowPopupBattleInfo();
  void ShowPopupAutoRegenInfo();
  void ShowPopupDazerediEnd();
  void ShowPopupArcadeloading(MinigameType minigameType);
  void ShowPopupTutorialInfo(const std::string& tutorialTextID);
  void ShowPopupMinigameTutorial(const std::string& translationID, const std::vector<std::string>& spriteList,
                                 int tutorialSteps);
  void ShowPopupLeagueEnd(MinigameType minigameType);

  // The home entry sequence, once per home scene.
  void ShowMenuEntryPopups();
  // Whether that sequence still has popups to offer: between two of them no
  // popup may be open for a frame, and a tutorial waits for all of them.
  bool MenuEntryPopupsRunning() const {
    return _menuEntryPopupsRoutine.IsRunning() || _levelupPopupsRoutine.IsRunning() || _chestPopupsRoutine.IsRunning();
  }
  // Each starts its routine unless that one is running.
  void ShowDinoLevelUpPopups();
  void ShowChestPopups();

  // The backdrop, in unscaled time so it also fades while the game is halted.
  void DoShowFade();
  void DoHideFade();

  void OnAwake() override;
  void OnDestroy() override;

 private:
  int bathHiddenHandler_ = 0;
  // The popup component of a fresh copy of the template, or nullptr (logged)
  // when the template is not registered or holds no popup of that kind.
  template <class SetUp>
  SetUp* Create(const std::string& templateName);

  engine::Routine MenuEntryPopupsRoutine();
  engine::Routine LevelUpPopupsRoutine();
  engine::Routine ChestPopupsRoutine();
};

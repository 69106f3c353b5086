#pragma once
// The set-up operations the popup factory calls, one small interface per
// popup template. Each popup implements the one of its template next to
// Popup; the factory finds it on the template's copy, so a popup type can
// come with its own template without the factory knowing the type.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"

class Dedu;
struct shop_tsv;

namespace UI::Popups {

struct PopupDinoLevelUpSetUp {
  virtual ~PopupDinoLevelUpSetUp() = default;
  virtual void Init(Dedu* dino, int dinoLvlUp) = 0;
};

struct PopupOpenChestSetUp {
  virtual ~PopupOpenChestSetUp() = default;
  virtual void Init(int chestID, int chestAmount) = 0;
};

struct PopupSettingsSetUp {
  virtual ~PopupSettingsSetUp() = default;
  virtual void Init() = 0;
};

struct PopupTextWarnSetUp {
  virtual ~PopupTextWarnSetUp() = default;
  virtual void InitQuit() = 0;
  virtual void InitCurrency(int currencyAmount, int currencyType) = 0;
  virtual void InitInfo(const std::string& text) = 0;
};

struct PopupDinoNameChangeSetUp {
  virtual ~PopupDinoNameChangeSetUp() = default;
  virtual void Init() = 0;
  virtual void InitHatch() = 0;
};

struct PopupSpecialOfferSetUp {
  virtual ~PopupSpecialOfferSetUp() = default;
  virtual void Init(const shop_tsv& specialOfferTSV) = 0;
};

struct RaterPopupSetUp {
  virtual ~RaterPopupSetUp() = default;
  virtual void Init() = 0;
};

struct PopupTextInfoSetUp {
  virtual ~PopupTextInfoSetUp() = default;
  virtual void InitMinigamePowerup(const std::string& textInfo) = 0;
  virtual void InitAutoRegen() = 0;
};

struct PopupNewAppVersionSetUp {
  virtual ~PopupNewAppVersionSetUp() = default;
  virtual void Init(const std::string& jsonConfig) = 0;
};

struct PopupBattleInfoSetUp {
  virtual ~PopupBattleInfoSetUp() = default;
  virtual void Init() = 0;
};

struct PopupDazerediEndSetUp {
  virtual ~PopupDazerediEndSetUp() = default;
  virtual void Init() = 0;
};

struct PopupArcadeLoadingSetUp {
  virtual ~PopupArcadeLoadingSetUp() = default;
  virtual void Init(MinigameType minigameType) = 0;
};

struct PopupTutorialInfoSetUp {
  virtual ~PopupTutorialInfoSetUp() = default;
  virtual void Init(const std::string& tutorialTextID) = 0;
};

struct PopupMinigameTutorialSetUp {
  virtual ~PopupMinigameTutorialSetUp() = default;
  // Sprites by id.
  virtual void Init(const std::string& translationID, const std::vector<std::string>& spriteList,
                    int tutorialSteps) = 0;
};

struct PopupLeagueEndSetUp {
  virtual ~PopupLeagueEndSetUp() = default;
  virtual void Init(MinigameType minigameType) = 0;
};

}  // namespace UI::Popups

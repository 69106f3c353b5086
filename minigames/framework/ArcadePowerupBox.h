#pragma once
// One row of the arcade's power-up shop: the power-up's name, stock or
// upgrade level, price, and the buy and ad buttons.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace UI::Arcade {

class ArcadePowerupBox : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> powerupObject;
  engine::Ref<ui::Text> nameLabel, infoLabel, costLabel;
  engine::Ref<ui::Image> itemIcon, costIcon, powerupIcon;
  engine::Ref<engine::SceneObject> bttnBuy, bttnBuyAD;
  std::string powerupSprite = "icon_powerup";
  std::string upgradeSprite = "icon_upgrade";
  std::string descText;

  void SetNameAndDesc(const std::string& key);
  void SetCost(int soft, int hard);
  void SetAmount(int amount);
  void SetLevel(int level);
  void SetMaxLevel();
  void SetPowerupIcon(int spriteIndex, bool upgrade);
  void HideBttns();
  void ShowBuyBttn();
  void RefreshBttnAD();
  void ShowPopupMinigamePowerupInfo();
  void BttnBuyClick();
  void BttnBuyADClick();
  void SetName(const std::string& name);
  void SetInfo(const std::string& info) { descText = info; }
  void SetActive(bool shown);
  // Appends to the info text (the runner's durations).
  void AppendInfo(const std::string& more);

 private:
  int Row() const;
};

}  // namespace UI::Arcade

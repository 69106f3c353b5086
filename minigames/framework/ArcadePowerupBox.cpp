/*
 * Fills in one shop row's labels, icons and buttons for ArcadeShopPanel and passes the row's
 * button presses back to it. The box keeps no price, stock or level of its own, so a press travels
 * only as a row number and the panel works out the rest. Setters that touch a label, image or
 * object skip it when its reference is empty.
 */
#include "minigames/framework/ArcadePowerupBox.h"

#include <fmt/format.h>

#include "economy/ads/AdManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "home/popups/MenuPopupController.h"
#include "minigames/framework/ArcadeShopPanel.h"
#include "platform/net/Connectivity.h"

namespace UI::Arcade {

void ArcadePowerupBox::SetNameAndDesc(const std::string& key) {
  SetName(Helper::Text(key));
  // For the key "shield" this looks up "shield_description"; the text is kept for the info popup
  // and not drawn in the row.
  SetInfo(Helper::Text(key + "_description"));
}

// A positive hard price wins over the soft one: (200, 5) shows 5 with the hard icon, (200, 0)
// shows 200 with the soft icon.
void ArcadePowerupBox::SetCost(int soft, int hard) {
  const bool useHard = hard > 0;
  if (ui::Text* t = costLabel.get()) t->text = std::to_string(useHard ? hard : soft);
  if (ui::Image* icon = costIcon.get())
    icon->sprite = GameAssets::GetCurrencySprite(useHard ? CurrencyType::HARD : CurrencyType::SOFT);
}

void ArcadePowerupBox::SetAmount(int amount) {
  if (ui::Text* t = infoLabel.get()) t->text = fmt::format("x{0}", amount);
}

// Writes the same label as SetAmount and SetMaxLevel, so whichever runs last replaces the others'
// text.
void ArcadePowerupBox::SetLevel(int level) {
  if (ui::Text* t = infoLabel.get()) t->text = Helper::Text("arcade_upgrade_level") + ": " + std::to_string(level);
}

void ArcadePowerupBox::SetMaxLevel() {
  if (ui::Text* t = infoLabel.get()) t->text = Helper::Text("max_level") + ":";
}

// Call it after a setter that rewrites the label, or repeated refreshes pile up their suffixes.
void ArcadePowerupBox::AppendInfo(const std::string& more) {
  if (ui::Text* t = infoLabel.get()) t->text += more;
}

void ArcadePowerupBox::SetPowerupIcon(int spriteIndex, bool upgrade) {
  if (ui::Image* icon = itemIcon.get()) icon->sprite = GameAssets::GetMinigamePowerupSprite(spriteIndex);
  if (ui::Image* icon = powerupIcon.get()) icon->sprite = upgrade ? upgradeSprite : powerupSprite;
}

void ArcadePowerupBox::HideBttns() {
  if (engine::SceneObject* b = bttnBuy.get()) b->SetActive(false);
  if (engine::SceneObject* b = bttnBuyAD.get()) b->SetActive(false);
}

void ArcadePowerupBox::ShowBuyBttn() {
  if (engine::SceneObject* b = bttnBuy.get()) b->SetActive(true);
}

void ArcadePowerupBox::RefreshBttnAD() {
  const AdManager* ads = AdManager::Instance();
  if (engine::SceneObject* b = bttnBuyAD.get())
    b->SetActive(ads && ads->IsMinigamePowerupAdReady() && net::Connectivity::IsOnline());
}

void ArcadePowerupBox::ShowPopupMinigamePowerupInfo() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupPowerupInfo(descText);
}

// Finds the box by identity in the panel's list at each press; -1 means no panel or not listed,
// and the panel buys nothing for it.
int ArcadePowerupBox::Row() const {
  const ArcadeShopPanel* panel = ArcadeShopPanel::Instance();
  if (!panel) return -1;
  for (size_t i = 0; i < panel->powerupBoxes.size(); ++i)
    if (panel->powerupBoxes[i].get() == this) return static_cast<int>(i);
  return -1;
}

void ArcadePowerupBox::BttnBuyClick() {
  if (ArcadeShopPanel* panel = ArcadeShopPanel::Instance()) panel->BttnBuyClick(Row());
}

void ArcadePowerupBox::BttnBuyADClick() {
  if (ArcadeShopPanel* panel = ArcadeShopPanel::Instance()) panel->BttnBuyADClick(Row());
}

void ArcadePowerupBox::SetName(const std::string& name) {
  if (ui::Text* t = nameLabel.get()) t->text = name;
}

void ArcadePowerupBox::SetActive(bool shown) {
  if (engine::SceneObject* o = powerupObject.get()) o->SetActive(shown);
}

}  // namespace UI::Arcade

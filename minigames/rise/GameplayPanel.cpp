/*
 * Connects the shield and time-slow boxes to the save and to the run. OnEnable gives each box its
 * stock, duration and click handler; a click has to pass Spend before the effect starts in Player
 * or LevelManager. The stop methods act on the box timers alone, and LevelManager calls
 * StopSlowBonus when it ends the slow.
 */
#include "minigames/rise/GameplayPanel.h"

#include "economy/ShopManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/Player.h"
#include "minigames/rise/RiseMinigameManager.h"
#include "minigames/rise/SoundManager.h"

namespace Minigame_Rise {

namespace {

using Box = Minigame::MinigamePowerupBox;

// The method is a template argument, so the callback only stores a ref to the panel. A click that
// arrives after the panel is gone finds null and does nothing.
template <void (GameplayPanel::*Op)()>
std::function<void()> Handler(GameplayPanel* panel) {
  engine::Ref<GameplayPanel> ref(panel);
  return [ref] {
    if (GameplayPanel* p = ref.get()) (p->*Op)();
  };
}

// One use, the same for both: nothing without stock; otherwise the stock
// goes down in the save at once, the box counts down (it cannot be pressed
// until its timer ends or is stopped) and the use is heard and reported.
bool Spend(Box* box, int MinigameData::*stock, int powerupId) {
  // The member pointer selects the counter to use: a stock of 3 becomes 2 in the record, and that
  // 2 is saved and shown on the box.
  MinigameData& data = GameData::minigameData();
  if (data.*stock <= 0) return false;
  data.*stock -= 1;
  if (GameData* save = GameData::Instance()) save->Save();
  if (box) {
    box->SetAmount(data.*stock);
    box->StartTimer();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->UsePowerup();
  AnalyticsManager::minigame_use_powerup_x(powerupId);
  if (ShopManager* shop = ShopManager::Instance())
    shop->SpecialOfferTrigger_MinigamePowerups(static_cast<int>(MinigameType::RISE));
  return true;
}

}  // namespace

void GameplayPanel::OnEnable() {
  const MinigameData& data = GameData::minigameData();
  const minigame_rise_core_tsv& core = TSV::Data().minigame_rise_core;
  if (Box* b = shieldPowerupBox.get())
    b->Init(data.rise_shield, static_cast<float>(core.shield_duration),
            Handler<&GameplayPanel::ShieldPowerupClicked>(this));
  if (Box* b = timeslowPowerupBox.get())
    b->Init(data.rise_timeslow, static_cast<float>(core.timeslow_duration),
            Handler<&GameplayPanel::TimeslowPowerupClicked>(this));
}

// Passes on the total held by LevelManager rather than a difference, so a repeated call does not
// count points twice.
void GameplayPanel::UpdateScore() {
  LevelManager* levels = LevelManager::Instance();
  MinigameManager* m = MinigameManager::Instance();
  if (levels && m) m->UpdateScore(levels->playerScore);
}

void GameplayPanel::ShieldPowerupClicked() {
  // A refused use leaves the flag and the player untouched.
  if (!Spend(shieldPowerupBox.get(), &MinigameData::rise_shield, kShieldPowerupId)) return;
  IsShieldActive = true;
  if (Player* player = Player::Instance()) player->ActivateShield();
}

void GameplayPanel::TimeslowPowerupClicked() {
  if (!Spend(timeslowPowerupBox.get(), &MinigameData::rise_timeslow, kTimeslowPowerupId)) return;
  IsSlowActive = true;
  // The box timer and the slow run separately, but both take their length from timeslow_duration
  // in the same table; change one source and the box no longer matches the effect.
  if (LevelManager* levels = LevelManager::Instance()) levels->ActivateTimeSlow();
}

void GameplayPanel::StopShieldBonus() {
  if (Box* b = shieldPowerupBox.get()) b->StopTimer();
}

void GameplayPanel::StopSlowBonus() {
  if (Box* b = timeslowPowerupBox.get()) b->StopTimer();
}

}  // namespace Minigame_Rise

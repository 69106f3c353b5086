/*
 * Connects the three power-up boxes and the tap to the orb's player and save. A box click goes
 * through Spend, which takes one from the stock; only when that succeeds is the active flag set
 * and the player's effect begun. The matching Stop method halts the box's timer and clears the
 * flag, without giving stock back. A missing box or player is passed over, so a flag can be set
 * with no player there.
 */
#include "minigames/orb/GameplayPanel.h"

#include "economy/ShopManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/Player.h"
#include "minigames/orb/SoundManager.h"

namespace Minigame_Orb {

namespace {

using Box = Minigame::MinigamePowerupBox;
using Getter = int (MinigameManager::*)() const;
using Setter = void (MinigameManager::*)(int);

template <void (GameplayPanel::*Op)()>
std::function<void()> Handler(GameplayPanel* panel) {
  // The Ref lets a click that arrives after the panel is destroyed do nothing; which method to
  // call is fixed at compile time by Op.
  engine::Ref<GameplayPanel> ref(panel);
  return [ref] {
    if (GameplayPanel* p = ref.get()) (p->*Op)();
  };
}

// One use of a power-up, the same for the three: nothing without stock;
// otherwise the stock goes down in the save at once, the box counts down
// and the use is heard and reported. False when nothing was spent.
bool Spend(Box* box, Getter get, Setter set, int powerupId) {
  MinigameManager* m = MinigameManager::Instance();
  // With a stock of 1, left becomes 0 and is saved; the next click stops here, before any box,
  // sound or report.
  if (!m || (m->*get)() <= 0) return false;
  const int left = (m->*get)() - 1;
  (m->*set)(left);
  if (GameData* save = GameData::Instance()) save->Save();
  if (box) {
    box->SetAmount(left);
    box->StartTimer();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->UsePowerup();
  AnalyticsManager::minigame_use_powerup_x(powerupId);
  if (ShopManager* shop = ShopManager::Instance())
    shop->SpecialOfferTrigger_MinigamePowerups(static_cast<int>(MinigameType::ORB));
  return true;
}

void StopBox(const engine::Ref<Box>& box) {
  if (Box* b = box.get()) b->StopTimer();
}

}  // namespace

void GameplayPanel::OnEnable() {
  MinigameManager* m = MinigameManager::Instance();
  if (!m) return;
  const minigame_orb_core_tsv& core = TSV::Data().minigame_orb_core;
  // The shield takes -1 where the other two take a duration from the table; in this class its flag
  // is cleared only by StopShieldPowerup.
  if (Box* b = shieldPowerupBox.get())
    b->Init(m->shieldBonus(), -1.0f, Handler<&GameplayPanel::ShieldPowerupClick>(this));
  if (Box* b = speedPowerupBox.get())
    b->Init(m->speedBonus(), static_cast<float>(core.speed_duration), Handler<&GameplayPanel::SpeedPowerupClick>(this));
  if (Box* b = timeslowPowerupBox.get())
    b->Init(m->timeSlowBonus(), static_cast<float>(core.timeslow_duration),
            Handler<&GameplayPanel::TimeSlowPowerupClick>(this));
}

void GameplayPanel::UpdateScore() {
  LevelManager* levels = LevelManager::Instance();
  MinigameManager* m = MinigameManager::Instance();
  // The level manager holds the score and this only passes it on, so it has to be called after
  // each change, as NodeReached does.
  if (levels && m) m->UpdateScore(levels->playerScore);
}

void GameplayPanel::MoveToNext() {
  if (Player* player = Player::Instance()) player->MoveToNext();
}

void GameplayPanel::ShieldPowerupClick() {
  // Tested before Spend, so a tap while the shield is up costs no stock.
  if (IsShieldActive) return;
  if (!Spend(shieldPowerupBox.get(), &MinigameManager::shieldBonus, &MinigameManager::SetShieldBonus, kShieldPowerupId))
    return;
  IsShieldActive = true;
  if (Player* player = Player::Instance())
    if (engine::SceneObject* marker = player->shieldIcon.get()) marker->SetActive(true);
}

void GameplayPanel::SpeedPowerupClick() {
  if (!Spend(speedPowerupBox.get(), &MinigameManager::speedBonus, &MinigameManager::SetSpeedBonus, kSpeedPowerupId))
    return;
  // The flag is set before the player starts, so code run by StartSpeedBonus already finds it
  // true.
  IsSpeedActive = true;
  if (Player* player = Player::Instance()) player->StartSpeedBonus();
}

void GameplayPanel::TimeSlowPowerupClick() {
  if (!Spend(timeslowPowerupBox.get(), &MinigameManager::timeSlowBonus, &MinigameManager::SetTimeSlowBonus,
             kTimeSlowPowerupId))
    return;
  IsTimeSlowActive = true;
  if (Player* player = Player::Instance()) player->StartTimeSlowBonus();
}

void GameplayPanel::StopShieldPowerup() {
  if (Player* player = Player::Instance())
    if (engine::SceneObject* marker = player->shieldIcon.get()) marker->SetActive(false);
  StopBox(shieldPowerupBox);
  IsShieldActive = false;
}

void GameplayPanel::StopSpeedPowerup() {
  StopBox(speedPowerupBox);
  IsSpeedActive = false;
}

void GameplayPanel::StopTimeSlowPowerup() {
  StopBox(timeslowPowerupBox);
  IsTimeSlowActive = false;
}

}  // namespace Minigame_Orb

// The care actions of the active dino: what one food or bath piece and the
// toilet do to its needs, and who hears of it.
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/PetHooks.h"

namespace {
// The fly-in starts where the player sees the dino: the home model, else the
// world origin the model stands on.
void ExperienceFlyIn(float amount) {
  glm::vec3 from(0.0f);
  if (HomeDinoAvatarController* home = HomeDinoAvatarController::Instance())
    if (engine::SceneObject* body = home->currentDinoBody.get()) from = body->transform().position();
  pet::Call(pet::Hooks().animateExpFlyIn, from, amount);
}
}  // namespace

void ActiveDino::UseFoodConsumable(const consumable_food_tsv& row) {
  if (row.IsFood())
    AnalyticsManager::consume_starvation_x(row.food_id);
  else
    AnalyticsManager::consume_energy_x(row.food_id);
  AddEnergy(row.energy_add);
  AddStarvation(row.starvation_add);
  AddExperience(row.experience_add);
  AddHygiene(row.hygiene_add);
  if (row.experience_add > 0) ExperienceFlyIn(row.experience_add);
  AudioManager::Play("Eats");
  auto& hooks = pet::Hooks();
  pet::Call(hooks.foodConsumableUsed, row.food_id);
  pet::Call(hooks.specialOfferTriggerFoodUsed);
}

void ActiveDino::UseBathConsumable(const consumable_bath_tsv& row) {
  AddHygiene(row.hygiene_add);
  AddExperience(row.experience_add);
  if (row.experience_add > 0) ExperienceFlyIn(row.experience_add);
  auto& hooks = pet::Hooks();
  pet::Call(hooks.bathConsumableUsed, row.bath_id);
  pet::Call(hooks.specialOfferTriggerBathUsed);
}

bool ActiveDino::CanUseWC() {
  DinoData* data = dinoData();
  return data && data->wcTimer.GetTimeLeft() <= TimeSpan::Zero();
}

void ActiveDino::UseWC() {
  DinoData* data = dinoData();
  if (!data) return;
  AudioManager::Play("UseToilet");
  data->wcTimer.SetDateTime(ServerTime::Now() + TimeSpan::FromMinutes(TSV::Data().constants.wc_cooldown));
  AddHygiene(TSV::Data().constants.wc_hygiene_regen);
  pet::Call(pet::Hooks().wcUsed);
}

/*
 * Turns a dino's data into a fighting unit and works out what attacks do to it. Each kind's Init
 * looks its dino up through a hook by slot, copies the stats with BuildFrom and then calls
 * Register, which builds the model, enters the unit in the BattleController and shows its bar.
 * BuildFrom has to come first because the model depends on the species and items it stores. In a
 * fight, Attack computes the damage and passes it to the defender's Damage, which calls OnDeath
 * once health is used up.
 */
#include "minigames/battle/BattleDino.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDinoUI.h"
#include "minigames/battle/BattleHooks.h"
#include "minigames/framework/FirestoreUser.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Minigame_Battle {

namespace {
constexpr const char* TAG = "[BattleDino] ";

// Element pairs already reported as missing from the table: a battle asks for
// the same pair at every attack, one line says it.
std::set<int>& LoggedPairs() {
  static std::set<int> pairs;
  return pairs;
}
// Runs during static initialisation and hooks into engine creation, so each new engine starts with
// an empty set and reports its missing pairs afresh.
const bool kResetOnNewEngine = [] {
  engine::Engine::OnCreated([] { LoggedPairs().clear(); });
  return true;
}();

// The change label's number: truncated toward zero.
std::string ChangeText(const char* sign, float value) {
  return fmt::format("{}{}HP", sign, static_cast<long long>(std::trunc(value)));
}
}  // namespace

void BattleDino::Init() {
  if (BattleDinoUI* bar = UI.get()) {
    // The bar needs its unit before its own Init runs.
    bar->battleDino = this;
    bar->gameObject().SetActive(true);
    bar->Init();
  }
}

// An own dino's health, strength and gearscore are taken as they are; level and item tables are
// applied only to cloud records.
void BattleDino::BuildFrom(const Dedu& dino) {
  dinoName = dino.dinoName();
  dinoElement = dino.dinoElement();
  dinoID = dino.ID();
  dinoType = dino.dinoType();
  dinoAge = dino.dinoAge();
  max_health = dino.health();
  _strength = dino.strength();
  gearscore = dino.gearscore();
  _health = max_health;
  bonus_strength = 0;
  modelItems_ = dino.data().equippedBattleItems;
}

void BattleDino::BuildFrom(const FirestoreDino& dino) {
  const DataTSV& tables = TSV::Data();
  dinoName = dino.dino_name;
  dinoID = dino.dino_id;
  dinoType = dino.GetDinoType();
  dinoAge = dino.GetDinoAge();
  // Records are checked against the tables when they are read; a row missing
  // here still must not stop the battle: the unit fights without that part.
  float health = 0, strength = 0;
  dinoElement = DinoElement::NEUTRAL;
  if (const dino_tsv* row = tables.dinos.Find(dino.dino_id)) {
    dinoElement = row->dino_element;
    health = row->health;
    strength = row->strength;
  } else {
    engine::Log::Error(fmt::format("{}No dino row for dino {}", TAG, dino.dino_id));
  }
  if (const dino_level_tsv* level = tables.dino_levels.Find(dino.dino_level)) {
    // The level raises the base values by a percentage, and items are added flat afterwards. Base
    // health 100 with 20 percent becomes 120, and an item of 15 makes it 135; the item itself is
    // not scaled by level.
    health *= level->experience_health / 100.0f + 1.0f;
    strength *= level->experience_strength / 100.0f + 1.0f;
  } else {
    engine::Log::Error(fmt::format("{}No level row for level {}", TAG, dino.dino_level));
  }
  max_health = health;
  _strength = strength;
  // For a cloud record the gearscore is the sum over its items, so a dino without items has 0 and
  // comes last on its side in the attack order.
  gearscore = 0;
  for (int id : dino.dino_battle_items) {
    // Negative ids are passed over without a log line, unlike ids that have no row.
    if (id < 0) continue;
    const item_tsv* item = tables.items.Find(id);
    if (!item) {
      engine::Log::Error(fmt::format("{}No item row for item {}", TAG, id));
      continue;
    }
    max_health += item->item_health;
    _strength += item->item_strength;
    gearscore += item->item_gearscore;
  }
  // Set after the items, so the unit starts with their health included.
  _health = max_health;
  bonus_strength = 0;
  modelItems_ = dino.dino_battle_items;
}

void BattleDino::BuildModel() {
  engine::SceneObject* anchor = avatar.get();
  if (!anchor) return;
  // The adult template is used whatever dinoAge says.
  TemplateName name = GameAssets::GetDinoAvatarTemplate(dinoType, static_cast<int>(DinoAge::ADULT));
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) {
    engine::Log::Error(fmt::format("{}No model template for dino {}", TAG, dinoID));
    return;
  }
  engine::SceneObject* model = engine::Instantiate(name, anchor);
  if (!model) return;
  if (DinoAvatarBody* body = model->GetComponent<DinoAvatarBody>()) {
    body->SetModelItems(modelItems_);
    body->SetBattleAnimator();
    // Stays empty when no model was built, so users of animator have to check it.
    animator = body->animator();
  }
}

void BattleDino::Register() {
  BuildModel();
  if (BattleController* controller = BattleController::Instance()) controller->AssignDino(this);
  // The qualified call is needed: a plain Init() would dispatch to the derived class, which calls
  // Register again and would never end.
  BattleDino::Init();
}

float BattleDino::GetElementModifier(const BattleDino& attacker, const BattleDino& defender) {
  if (const clan_handicup_tsv* row = TSV::Data().GetClanHandicup(attacker.dinoElement, defender.dinoElement))
    return row->clan_modifier;
  int a = static_cast<int>(attacker.dinoElement), d = static_cast<int>(defender.dinoElement);
  // The key tells the two directions apart: attacker 2 against defender 3 gives 35, the reverse
  // 50. It stays unique while element values are below 16. insert reports true only for a new key,
  // so each pair is logged once.
  if (LoggedPairs().insert(a * 16 + d).second)
    engine::Log::Error(fmt::format("{}No element row for attacker {} and defender {}; the factor is 1", TAG, a, d));
  return 1.0f;
}

void BattleDino::Attack(BattleDino& defender, bool crit_damage, bool block_damage, float bonus_damage_modifier) {
  const minigame_battle_core_tsv& core = TSV::Data().minigame_battle_core;
  // With strength 100, bonus 20, modifier 1.2 and element factor 1.5 this is 120 * 1.2 * 1.5 =
  // 216. A critical multiplier of 0.5 then adds 50 for 266, and a defend value of 0.5 leaves 133.
  float d = (_strength + bonus_strength) * bonus_damage_modifier * GetElementModifier(*this, defender);
  // A strength bonus lasts for one attack, blocked or not.
  bonus_strength = 0;
  // The critical part is plain strength: neither the bonus, the challenge's
  // modifier nor the elements touch it.
  if (crit_damage) d += _strength * core.crit_damage_multiplier;
  // Comes last, so a block reduces the critical part too.
  if (block_damage) d *= core.defend_value;
  defender.Damage(d);
}

void BattleDino::Damage(float value) {
  _health -= value;
  BattleDinoUI* bar = UI.get();
  if (bar) bar->SetStatValue(HealthPercent());
  if (_health <= 0) {
    OnDeath();
    // OnDeath has hidden the bar, so a fatal hit shows no change label.
    return;
  }
  if (bar) bar->ShowChange(ChangeText("-", value));
}

void BattleDino::Heal(float value) {
  // Healing stops at the maximum: 90 of 100 healed by 30 ends at 100.
  _health = std::min(_health + value, max_health);
  if (BattleDinoUI* bar = UI.get()) {
    bar->ShowChange(ChangeText("+", value));
    bar->SetStatValue(HealthPercent());
  }
}

// Takes the unit out of the battle but does not end it; the controller notices an empty side at
// its next turn.
void BattleDino::OnDeath() {
  BattleController* controller = BattleController::Instance();
  // Must precede the refreshAttackOrder hook, so that the order it shows no longer contains this
  // unit.
  if (controller) controller->UnassignDino(this);
  if (auto* enemy = dynamic_cast<BattleEnemyDino*>(this))
    if (engine::Component* collider = enemy->tapCollider.get()) collider->SetEnabled(false);
  if (BattleDinoUI* bar = UI.get()) bar->gameObject().SetActive(false);
  Call(Hooks().refreshAttackOrder);
  if (scene3d::Animator* a = animator.get()) a->SetTrigger("battle_death");
  if (engine::SceneObject* s = shadow.get()) s->SetActive(false);
  Call(Hooks().playDie);
}

void BattlePlayerDino::Init() {
  BattleHooks& hooks = Hooks();
  Dedu* own = hooks.getSelectedDino ? hooks.getSelectedDino(dinoSlotID) : nullptr;
  // A borrowed dino is looked up only when the slot has no own dino, so an own one takes
  // precedence.
  const FirestoreDino* borrowed = own || !hooks.getBorrowedDino ? nullptr : hooks.getBorrowedDino(dinoSlotID);
  if (own) {
    BuildFrom(*own);
  } else if (borrowed) {
    BuildFrom(*borrowed);
  } else {
    engine::Log::Error(fmt::format("{}No dino in team slot {}", TAG, dinoSlotID));
    // An unfilled slot is not registered, so it gets no turn and does not count as a living unit.
    return;
  }
  Register();
}

namespace {
void SetCam(const engine::Ref<engine::SceneObject>& cam, bool on) {
  if (engine::SceneObject* c = cam.get()) c->SetActive(on);
}
void Aim(const engine::Ref<engine::SceneObject>& cam, engine::SceneObject* target) {
  if (engine::SceneObject* c = cam.get())
    if (BattleVCam* v = c->GetComponent<BattleVCam>()) v->lookAt = target;
}
}  // namespace

void BattlePlayerDino::AttackVCam1() { SetCam(attackVCam1, true); }

void BattlePlayerDino::AttackVCam2() {
  SetCam(attackVCam1, false);
  SetCam(attackVCam2, true);
  // Without a model the camera aims at the anchor the model would have stood under.
  engine::SceneObject* model = animator ? &animator->gameObject() : avatar.get();
  Aim(attackVCam2, model);
}

void BattlePlayerDino::DefendVCam() { SetCam(defendVCam, true); }

// Works whichever cameras are on, since switching off an inactive one changes nothing. The aim is
// dropped too, so the camera keeps no reference to this unit's model.
void BattlePlayerDino::DisableVCam() {
  SetCam(attackVCam1, false);
  Aim(attackVCam2, nullptr);
  SetCam(attackVCam2, false);
  SetCam(defendVCam, false);
}

void BattleEnemyDino::Init() {
  BattleHooks& hooks = Hooks();
  const FirestoreDino* dino = hooks.getOpponentDino ? hooks.getOpponentDino(dinoSlotID) : nullptr;
  if (!dino) {
    engine::Log::Error(fmt::format("{}No opponent dino at {}", TAG, dinoSlotID));
    return;
  }
  BuildFrom(*dino);
  Register();
  // Undoes the switching off in OnDeath, so a unit object set up again for another battle can be
  // tapped.
  if (engine::Component* collider = tapCollider.get()) collider->SetEnabled(true);
}

void BattleEnemyDino::OnPointerClick(ui::PointerEventData&) {
  // Whether the tap counts is decided in EnemyTapped, so the unit passes on every click.
  if (BattleController* controller = BattleController::Instance()) controller->EnemyTapped(this);
}

}  // namespace Minigame_Battle

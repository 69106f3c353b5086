/*
 * Gives the game static access to whichever Dedu is active and passes on that model's changes as
 * its own events. Init points the facade at a model through Follow, which moves the event handlers
 * from the former model to the new one. Getters fall back to neutral values and changes do nothing
 * while no dino is active. Equipping writes twice, to the model's runtime slots and to the id
 * lists in its saved record, and the two must stay in step. Care changes go through Add, which
 * also restarts the matching timed drop in DinoIdle.
 */
#include "pet/model/ActiveDino.h"

#include <fmt/format.h>

#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "pet/PetHooks.h"
#include "platform/engine/Log.h"

ActiveDino* ActiveDino::Instance = nullptr;
engine::Ref<Dedu> ActiveDino::_dino;

namespace {
// Clothing and battle slots are HEAD to FEET; anything else has no slot.
bool SlotOf(ItemType type, size_t& slot) {
  int i = static_cast<int>(type);
  // The enum value doubles as the slot index, so reordering the enum would move saved equipment to
  // other slots. On false, slot is left unset and must not be read.
  if (i < 0 || i > static_cast<int>(ItemType::FEET)) return false;
  slot = static_cast<size_t>(i);
  return true;
}
bool SlotOf(EmoteType type, size_t& slot) {
  int i = static_cast<int>(type);
  if (i < 0 || i > static_cast<int>(EmoteType::LOSE)) return false;
  slot = static_cast<size_t>(i);
  return true;
}
void RefuseItem(int id, ItemType type) {
  engine::Log::Warning(fmt::format("{}Item {} of type {} has no slot", ActiveDino::TAG, id, static_cast<int>(type)));
}
// An id of -1 marks an empty slot. Short lists are padded with it: writing id 7 to slot 2 of an
// empty list gives -1, -1, 7, so the skipped slots don't read as item 0.
void SetRecordSlot(std::vector<int>& list, size_t slot, int id) {
  if (list.size() <= slot) list.resize(slot + 1, -1);
  list[slot] = id;
}
}  // namespace

bool ActiveDino::Register() {
  // Registering the same object again succeeds; only a different one is refused while Instance is
  // set.
  if (Instance && Instance != this) return false;
  Instance = this;
  return true;
}

void ActiveDino::Reset() {
  Instance = nullptr;
  // Goes through Follow rather than clearing _dino directly, so the old model's events lose their
  // handlers too.
  Follow(nullptr);
}

void ActiveDino::Init(Dedu* hero) { Follow(hero); }

void ActiveDino::Follow(Dedu* hero) {
  // The old handlers must go before _dino and the handler ids are overwritten, as those ids are
  // the only means to remove them. It also makes following the same model twice harmless: without
  // it each change would be raised twice.
  if (Dedu* before = _dino.get()) {
    before->onNeedChanged -= needHandler_;
    before->onExperienceChanged -= experienceHandler_;
  }
  _dino = hero;
  // With no new model the ids keep their old numbers, but they go unused because _dino is then
  // null.
  if (!hero) return;
  needHandler_ = hero->onNeedChanged += [](const DinoNeed& need, float value) { RaiseNeedChanged(need, value); };
  experienceHandler_ = hero->onExperienceChanged += [] { onExperienceValueChanged_.Raise(); };
}

int ActiveDino::ID() {
  Dedu* d = _dino.get();
  // -1 means that no dino is active.
  return d ? d->ID() : -1;
}
Dedu* ActiveDino::dino() { return _dino.get(); }
DinoData* ActiveDino::dinoData() {
  Dedu* d = _dino.get();
  return d ? &d->data() : nullptr;
}
DinoIdle* ActiveDino::idle() {
  Dedu* d = _dino.get();
  return d ? d->idle() : nullptr;
}
std::string ActiveDino::dino_name() { return _dino ? _dino->dinoName() : std::string(); }
// Without a dino the type, element and age getters return ordinary enum values, so a caller that
// must tell the cases apart has to check dino() first.
DinoType ActiveDino::dino_type() { return _dino ? _dino->dinoType() : DinoType::TYRANNOSAURUS; }
DinoElement ActiveDino::dino_element() { return _dino ? _dino->dinoElement() : DinoElement::NEUTRAL; }
DinoAge ActiveDino::dino_age() { return _dino ? _dino->dinoAge() : DinoAge::EGG; }
float ActiveDino::dino_weight() { return _dino ? _dino->data().weight : 0.0f; }
float ActiveDino::dino_height() { return _dino ? _dino->data().height : 0.0f; }
int ActiveDino::wellnessLevel() { return _dino ? _dino->wellnessBonus() : 0; }
bool ActiveDino::IsAutoregenActive() { return _dino && _dino->data().autoregenActive; }
bool ActiveDino::IsAutoregenUnlocked() { return _dino && _dino->data().autoregenUnlocked; }

// Ties a need to its events and its drop timer, so that one Add and one RaiseNeedChanged serve all
// four needs. The rows hold references and pointers, not values, so building them does not depend
// on the needs in the other source file being initialised first.
struct ActiveDino::NeedRow {
  const DinoNeed& need;
  engine::Event<>& changed_;
  engine::Event<float>* changed;  // none: the need has no event with the amount
  void (DinoIdle::*restart)();
  // Energy's drop restarts after a loss, the others' after a gain.
  bool restartOnLoss;
};

namespace {
const ActiveDino::NeedRow kEnergyRow{pet::kEnergy, ActiveDino::onEnergyValueChanged_, &ActiveDino::onEnergyValueChanged,
                                     &DinoIdle::RestartEnergyDrop, true};
const ActiveDino::NeedRow kStarvationRow{pet::kStarvation, ActiveDino::onStarvationValueChanged_,
                                         &ActiveDino::onStarvationValueChanged, &DinoIdle::RestartStarvationDrop,
                                         false};
const ActiveDino::NeedRow kHygieneRow{pet::kHygiene, ActiveDino::onHygieneValueChanged_,
                                      &ActiveDino::onHygieneValueChanged, &DinoIdle::RestartHygieneDrop, false};
const ActiveDino::NeedRow kMoodRow{pet::kMood, ActiveDino::onMoodValueChanged_, nullptr, &DinoIdle::RestartMoodDrop,
                                   false};
}  // namespace

void ActiveDino::RaiseNeedChanged(const DinoNeed& need, float value) {
  for (const NeedRow* row : {&kEnergyRow, &kStarvationRow, &kHygieneRow, &kMoodRow}) {
    // Rows are matched by address, so the model has to pass on the pet:: constant itself; a copy
    // would match no row and raise nothing.
    if (&row->need != &need) continue;
    // The plain event comes first. The amount that follows is what was asked for, which can be
    // more than the need really moved.
    row->changed_.Raise();
    if (row->changed) row->changed->Raise(value);
    return;
  }
}

// A need change through the facade moves the matching drop a full interval
// away, so a care action is not undone by a drop due a moment later. A gain of
// energy (some food gives it) leaves the pending energy drop where it was.
void ActiveDino::Add(const NeedRow& need, float value) {
  Dedu* d = _dino.get();
  if (!d) return;
  // The model raises its own change event, which comes back through the handler set in Follow;
  // raising the facade's events here as well would double them.
  d->Add(need.need, value);
  // A zero amount restarts nothing for any need. AddEnergy(-5) and AddHygiene(5) restart their
  // drops, while AddHygiene(-5) leaves the pending one in place.
  if (need.restartOnLoss ? value < 0 : value > 0)
    if (DinoIdle* i = d->idle()) (i->*(need.restart))();
}
void ActiveDino::AddEnergy(float value) { Add(kEnergyRow, value); }
void ActiveDino::AddStarvation(float value) { Add(kStarvationRow, value); }
void ActiveDino::AddHygiene(float value) { Add(kHygieneRow, value); }
void ActiveDino::AddMood(float value) { Add(kMoodRow, value); }
void ActiveDino::AddExperience(float value) {
  // Experience has no timed drop, so it goes straight to the model.
  if (Dedu* d = _dino.get()) d->AddExperience(value);
}

// ---- clothing -----------------------------------------------------------------

void ActiveDino::EquipItem(const std::shared_ptr<PetCore::Item>& item) {
  Dedu* d = _dino.get();
  if (!d || !item) return;
  size_t slot;
  // Refused before either write, so the slots and the record remain in step.
  if (!SlotOf(item->type(), slot)) return RefuseItem(item->id(), item->type());
  d->equippedItemSlots()[slot] = item;
  // The record holds only ids, and Dedu::SetEquippedItems rebuilds the runtime slots from it;
  // without this line the item would be gone after the next Init.
  SetRecordSlot(d->data().equippedItems, slot, item->id());
  pet::Call(pet::Hooks().fashionDesigner);
}
void ActiveDino::UnequipItem(const std::shared_ptr<PetCore::Item>& item) {
  // Only the type counts: passing a hat clears the slot for hats, even if a different one is worn.
  // Check with HasItemEquipped first where that matters.
  if (item) UnequipItem(item->type());
}
void ActiveDino::UnequipItem(ItemType itemType) {
  Dedu* d = _dino.get();
  size_t slot;
  // An unknown type is ignored without a log line, since there is nothing to take off.
  if (!d || !SlotOf(itemType, slot)) return;
  d->equippedItemSlots()[slot] = nullptr;
  SetRecordSlot(d->data().equippedItems, slot, -1);
}
std::shared_ptr<PetCore::Item> ActiveDino::GetEquippedItem(ItemType itemType) {
  Dedu* d = _dino.get();
  size_t slot;
  if (!d || !SlotOf(itemType, slot)) return nullptr;
  return d->equippedItems()[slot];
}
bool ActiveDino::HasItemEquipped(const std::shared_ptr<PetCore::Item>& item) {
  Dedu* d = _dino.get();
  if (!d || !item) return false;
  // Compares the objects and not their ids, so a second Item built for the same id counts as not
  // equipped.
  for (const auto& i : d->equippedItems())
    if (i == item) return true;
  return false;
}

// ---- battle items ---------------------------------------------------------------

void ActiveDino::EquipBattleItem(const std::shared_ptr<PetCore::Item>& item) {
  Dedu* d = _dino.get();
  if (!d || !item) return;
  size_t slot;
  if (!SlotOf(item->type(), slot)) return RefuseItem(item->id(), item->type());
  d->equippedBattleItemSlots()[slot] = item;
  SetRecordSlot(d->data().equippedBattleItems, slot, item->id());
  // The model caches the item sums; without this call its gearscore, health and strength would go
  // on using the previous gear.
  d->UpdateItemsBonusStats();
}
void ActiveDino::UnequipBattleItem(const std::shared_ptr<PetCore::Item>& item) {
  if (item) UnequipBattleItem(item->type());
}
void ActiveDino::UnequipBattleItem(ItemType itemType) {
  Dedu* d = _dino.get();
  size_t slot;
  if (!d || !SlotOf(itemType, slot)) return;
  d->equippedBattleItemSlots()[slot] = nullptr;
  SetRecordSlot(d->data().equippedBattleItems, slot, -1);
  // Needed here as well, or the bonus of the removed item would remain in the cached sums.
  d->UpdateItemsBonusStats();
}
std::shared_ptr<PetCore::Item> ActiveDino::GetEquippedBattleItem(ItemType itemType) {
  Dedu* d = _dino.get();
  size_t slot;
  if (!d || !SlotOf(itemType, slot)) return nullptr;
  return d->equippedBattleItems()[slot];
}
bool ActiveDino::HasBattleItemEquipped(const std::shared_ptr<PetCore::Item>& item) {
  Dedu* d = _dino.get();
  if (!d || !item) return false;
  for (const auto& i : d->equippedBattleItems())
    if (i == item) return true;
  return false;
}

// ---- emotes -----------------------------------------------------------------------

void ActiveDino::EquipEmote(const std::shared_ptr<PetCore::Emote>& emote) {
  Dedu* d = _dino.get();
  if (!d || !emote) return;
  size_t slot;
  if (!SlotOf(emote->type(), slot)) {
    engine::Log::Warning(
        fmt::format("{}Emote {} of type {} has no slot", TAG, emote->id(), static_cast<int>(emote->type())));
    return;
  }
  // Emotes carry no battle bonus, so no sums have to be rebuilt.
  d->equippedEmoteSlots()[slot] = emote;
  SetRecordSlot(d->data().equippedEmotes, slot, emote->id());
}
void ActiveDino::UnequipEmote(const std::shared_ptr<PetCore::Emote>& emote) {
  if (emote) UnequipEmote(emote->type());
}
void ActiveDino::UnequipEmote(EmoteType emoteType) {
  Dedu* d = _dino.get();
  size_t slot;
  if (!d || !SlotOf(emoteType, slot)) return;
  d->equippedEmoteSlots()[slot] = nullptr;
  SetRecordSlot(d->data().equippedEmotes, slot, -1);
}
std::shared_ptr<PetCore::Emote> ActiveDino::GetEquippedEmote(EmoteType emoteType) {
  Dedu* d = _dino.get();
  // The range check for the type is made by the model.
  return d ? d->GetEquippedEmote(emoteType) : nullptr;
}
bool ActiveDino::HasEmoteEquipped(const std::shared_ptr<PetCore::Emote>& emote) {
  Dedu* d = _dino.get();
  if (!d || !emote) return false;
  for (const auto& e : d->equippedEmotes())
    if (e == emote) return true;
  return false;
}
int ActiveDino::GetEquippedEmoteID(EmoteType emoteType) {
  Dedu* d = _dino.get();
  size_t slot;
  if (!d || !SlotOf(emoteType, slot)) return -1;
  // Reads the saved ids, not the runtime slots, so it can return an id whose emote object was not
  // loaded. A slot past the end of a short list counts as empty.
  const auto& list = d->data().equippedEmotes;
  return slot < list.size() ? list[slot] : -1;
}

// ---- name and auto-care ---------------------------------------------------------------

void ActiveDino::ChangeName(const std::string& newName) {
  // Writes the record only and raises no event, so a view that shows the name has to read it
  // again.
  if (Dedu* d = _dino.get()) d->data().name = newName;
}
void ActiveDino::SetAutoregenActive(bool enabled) {
  // Sets the flag only; the timer is restarted separately through RestartAutoRegen.
  if (Dedu* d = _dino.get()) d->data().autoregenActive = enabled;
}
void ActiveDino::RestartAutoRegen() {
  if (DinoIdle* i = idle()) i->RestartAutoRegen();
}

#pragma once
// The one shared facade through which the rest of the game reads and changes
// the active dino: needs (restarting their drops), experience, equipment,
// emotes, renaming, auto-care, and the change events the bars follow.
#include <memory>
#include <string>

#include "foundation/records/DinoData.h"
#include "foundation/tables/GameEnums.h"
#include "pet/equipment/Item.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Dedu;
class DinoIdle;
struct DinoNeed;
struct consumable_food_tsv;
struct consumable_bath_tsv;

class ActiveDino {
 public:
  static ActiveDino* Instance;
  static engine::Ref<Dedu> _dino;
  // Changes of the active dino. Need events come in pairs: a plain one, then
  // one with the requested amount.
  static inline engine::Event<> onEnergyValueChanged_;
  static inline engine::Event<float> onEnergyValueChanged;
  static inline engine::Event<> onStarvationValueChanged_;
  static inline engine::Event<float> onStarvationValueChanged;
  static inline engine::Event<> onHygieneValueChanged_;
  static inline engine::Event<float> onHygieneValueChanged;
  static inline engine::Event<> onMoodValueChanged_;
  static inline engine::Event<> onExperienceValueChanged_;

  // Registers this object as the facade unless another one already is; false
  // when it was refused.
  bool Register();
  // Forgets the facade and the active dino (a new launch).
  static void Reset();
  // (instance) binds the facade to that model.
  void Init(Dedu* hero);

  static int ID();
  static Dedu* dino();
  static DinoData* dinoData();
  static DinoIdle* idle();
  static std::string dino_name();
  static DinoType dino_type();
  static DinoElement dino_element();
  static DinoAge dino_age();
  static float dino_weight();
  static float dino_height();
  static int wellnessLevel();
  static bool IsAutoregenActive();
  static bool IsAutoregenUnlocked();

  // A need change through the facade also restarts that need's drop, in the
  // direction a care action goes.
  static void AddEnergy(float value);
  static void AddStarvation(float value);
  static void AddHygiene(float value);
  static void AddMood(float value);
  static void AddExperience(float value);

  static void EquipItem(const std::shared_ptr<PetCore::Item>& item);
  static void UnequipItem(const std::shared_ptr<PetCore::Item>& item);
  static void UnequipItem(ItemType itemType);
  static std::shared_ptr<PetCore::Item> GetEquippedItem(ItemType itemType);
  static bool HasItemEquipped(const std::shared_ptr<PetCore::Item>& item);

  static void EquipBattleItem(const std::shared_ptr<PetCore::Item>& item);
  static void UnequipBattleItem(const std::shared_ptr<PetCore::Item>& item);
  static void UnequipBattleItem(ItemType itemType);
  static std::shared_ptr<PetCore::Item> GetEquippedBattleItem(ItemType itemType);
  static bool HasBattleItemEquipped(const std::shared_ptr<PetCore::Item>& item);

  static void EquipEmote(const std::shared_ptr<PetCore::Emote>& emote);
  static void UnequipEmote(const std::shared_ptr<PetCore::Emote>& emote);
  static void UnequipEmote(EmoteType emoteType);
  static std::shared_ptr<PetCore::Emote> GetEquippedEmote(EmoteType emoteType);
  static bool HasEmoteEquipped(const std::shared_ptr<PetCore::Emote>& emote);
  static int GetEquippedEmoteID(EmoteType emoteType);
  static int GetEquippedEmoteID(int slot) { return GetEquippedEmoteID(static_cast<EmoteType>(slot)); }

  // Care: one food or bath piece, and the toilet (its cooldown runs on the
  // server clock).
  static void UseFoodConsumable(const consumable_food_tsv& consumableTSV);
  static void UseBathConsumable(const consumable_bath_tsv& consumableTSV);
  static void UseWC();
  static bool CanUseWC();

  static void ChangeName(const std::string& newName);
  static void SetAutoregenActive(bool enabled);
  static void RestartAutoRegen();

  static constexpr const char* TAG = "[ActiveDino] ";

  // One need's change events and the drop that a care action restarts.
  struct NeedRow;

 private:
  static void Add(const NeedRow& need, float value);
  // The facade raises its events for the active model's changes only: it
  // follows that model's own events and lets go of the one before.
  static void Follow(Dedu* hero);
  static void RaiseNeedChanged(const DinoNeed& need, float value);
  static inline int needHandler_ = 0;
  static inline int experienceHandler_ = 0;
};

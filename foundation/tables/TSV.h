#pragma once
// The boot-scene component that owns the loaded configuration tables. Readers
// go to the tables in force directly:
//
//   if (const item_tsv* row = TSV::Data().items.Find(itemID)) ...
//   int soft = TSV::Data().constants.start_soft;
#include <memory>
#include <string_view>

#include "foundation/tables/DataTSV.h"
#include "platform/engine/Component.h"
#include "platform/singleton/SharedAssetOwner.h"

// ---- kept for callers not yet moved ----------------------------------------------
// The downloaded files' records used to live in this header.
#include "foundation/records/DailyTaskConfig.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/records/LeagueConfig.h"
#include "foundation/records/MinigameConfig.h"

class TSV : public engine::Component {
 public:
  // The asset; assigned before the component wakes (the boot scene does it).
  std::shared_ptr<const DataTSV> tsvAsset;

  static TSV* Instance();
  static bool IsInitialized() { return initialized_; }

  // The tables in force: the registered component's asset, else the one given
  // to SetData (tests and tools), else an empty default asset.
  static const DataTSV& Data();
  static void SetData(std::shared_ptr<const DataTSV> data);

  // ---- kept for callers not yet moved --------------------------------------------
  // One forward per lookup; new code reads TSV::Data() instead.
  static const constants_tsv& constants() { return Data().constants; }
  static const min_max_values_tsv& min_max() { return Data().min_max_values; }
  static const templates_tsv& templatesTSV() { return Data().templates; }
  static const dino_tsv* GetDinoTSV(int id) { return Data().dinos.Find(id); }
  static const dino_level_tsv* GetExperienceTSV(int level) { return Data().dino_levels.Find(level); }
  static const item_tsv* GetItemTSV(int id) { return Data().items.Find(id); }
  static const emote_tsv* GetEmoteTSV(int id) { return Data().emotes.Find(id); }
  static const consumable_food_tsv* GetConsumableFoodTSV(int id) { return Data().consumables_food.Find(id); }
  static const consumable_bath_tsv* GetConsumableBathTSV(int id) { return Data().consumables_bath.Find(id); }
  static const chest_tsv* GetChestTSV(int id) { return Data().chests.Find(id); }
  static const room_skin_tsv* GetRoomSkinTSV(int id) { return Data().room_skins.Find(id); }
  static const auto_regen_tsv* GetAutoRegenTSV(int id) { return Data().auto_regen.Find(id); }
  static const shop_tsv* GetShopTSV(std::string_view id) { return Data().shop.Find(id); }
  static int GetMaxDinoLevel() { return Data().GetMaxDinoLevel(); }
  static const minigames_level_select_tsv* GetMinigameLevelTSV(int difficulty) {
    return Data().GetMinigameLevelTSV(difficulty);
  }
  static int GetNextMinigameDifficultyLevel(int current) { return Data().GetNextMinigameDifficultyLevel(current); }
  // ---- end of the kept block ---------------------------------------------------------

  void Awake() override;
  void OnDestroy() override;

 private:
  // A later copy replaces the registered one.
  static singleton::SharedAssetOwner<TSV, DataTSV> tables_;
  static bool initialized_;
};

/*
 * Seeds the account record for a new game and looks up special-offer state. Init fills the owned
 * skins here but equips them through PlayerSettings, so it touches state outside this record.
 */
#include "foundation/records/AccountData.h"

#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"

const std::vector<int>& AccountData::StartRoomSkins() {
  static const std::vector<int> kSkins{0, 1, 2, 5, 6, 7, 8, 9, 10, 12, 14, 16, 17, 18, 19, 20, 23, 25, 26, 27, 28};
  return kSkins;
}

// Scalars such as level, soft and hard are not reset here.
void AccountData::Init() {
  dailyTasks.clear();
  dazerediFreeRewardsToClaim.clear();
  dazerediPremiumRewardsToClaim.clear();
  specialOfferList.clear();
  specialOfferTypes.clear();
  hotDealList.clear();
  roomSkinList.clear();
  dailyTasksTimer.Clear();
  hotDealsTimer.Clear();
  for (int skin : StartRoomSkins()) roomSkinList.push_back(skin);
  for (int skin : StartRoomSkins()) {
    const room_skin_tsv* row = TSV::Data().room_skins.Find(skin);
    if (!row) continue;  // a skin without a row has no slot to go into
    PlayerSettings::SetRoomSkinID(static_cast<int>(row->skin_type), skin);
  }
}

SpecialOfferTypeData& AccountData::GetSpTypeData(int spTypeID) {
  for (auto& t : specialOfferTypes)
    if (t.sp_type_id == spTypeID) return t;
  // The reference points into the vector, so a later append may invalidate it.
  return specialOfferTypes.emplace_back(spTypeID);
}

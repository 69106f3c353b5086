#pragma once
// The account part of the save record.
#include <string>
#include <vector>

#include "foundation/records/DailyTaskData.h"
#include "foundation/records/HotDealData.h"
#include "foundation/records/SpecialOfferData.h"
#include "foundation/time/TimerData.h"
#include "platform/json/JsonRecord.h"

enum class PlayerAvatarType : int { local = 0, facebook = 1 };

struct PlayerAvatar {
  PlayerAvatarType type = PlayerAvatarType::local;
  int local_id = 0;
  PET_JSON(type, local_id)
};

struct AccountData {
  std::string playerName = "Player";
  int accountLevel = 1;
  float accountExperience = 0;
  PlayerAvatar playerAvatar;
  int gameSession = 0;
  bool rater = true;
  int soft = 0;
  int hard = 0;
  std::vector<HotDealData> hotDealList;
  TimerData hotDealsTimer;
  std::vector<SpecialOfferData> specialOfferList;
  std::vector<SpecialOfferTypeData> specialOfferTypes;
  std::vector<int> roomSkinList;
  std::vector<DailyTaskData> dailyTasks;
  TimerData dailyTasksTimer;
  int dazerediID = -1;
  int dazerediPoints = 0;
  bool dazerediPremiumPurchased = false;
  std::vector<int> dazerediFreeRewardsToClaim;
  std::vector<int> dazerediPremiumRewardsToClaim;

  // The room skins a new game owns, in the order they are equipped.
  static const std::vector<int>& StartRoomSkins();

  // New game: empty lists, unset timers, the start room skins owned and
  // equipped in order (the last of each slot stays in use).
  void Init();

  // The state of a special-offer type; created and appended on first use.
  SpecialOfferTypeData& GetSpTypeData(int spTypeID);

  PET_JSON(playerName, accountLevel, accountExperience, playerAvatar, gameSession, rater, soft, hard, hotDealList,
           hotDealsTimer, specialOfferList, specialOfferTypes, roomSkinList, dailyTasks, dailyTasksTimer, dazerediID,
           dazerediPoints, dazerediPremiumPurchased, dazerediFreeRewardsToClaim, dazerediPremiumRewardsToClaim)
};

#pragma once
// The save record: everything that must survive a restart except flags and
// settings, which live in the preference store.
#include <vector>

#include "foundation/records/AccountData.h"
#include "foundation/records/DinoData.h"
#include "foundation/records/EquipmentData.h"
#include "foundation/records/LeagueData.h"
#include "foundation/records/MinigameData.h"
#include "platform/json/JsonRecord.h"

struct GameDataSO {
  AccountData accountData;
  std::vector<DinoData> dinoData;
  EquipmentData equipmentData;
  MinigameData minigameData;
  LeagueData leagueData;

  PET_JSON(accountData, dinoData, equipmentData, minigameData, leagueData)
};

#include "foundation/GameSessionInfo.h"

#include <climits>

#include "foundation/save/GameData.h"

int GameSessionInfo::sessionNumber() {
  AccountData* account = GameData::TryAccountData();
  return account ? account->gameSession : 0;
}

void GameSessionInfo::AddSession() {
  // The count comes from the save file: at its limit it stays there.
  AccountData* account = GameData::TryAccountData();
  if (account && account->gameSession < INT_MAX) account->gameSession += 1;
}

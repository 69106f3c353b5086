#include "foundation/GameSessionInfo.h"

#include "foundation/GameData.h"

int GameSessionInfo::sessionNumber() {
  AccountData* account = GameData::TryAccountData();
  return account ? account->gameSession : 0;
}

void GameSessionInfo::AddSession() {
  if (AccountData* account = GameData::TryAccountData()) account->gameSession += 1;
}

#pragma once
// A small world for the season pass and the daily tasks: an engine on
// stepped clocks, a game clock the test sets, an account record of the
// test's own, the shop and a chest table.
#include <memory>
#include <string>

#include "economy/DailyTasksManager.h"
#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/records/EquipmentData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/SteppedEngineTest.h"

namespace progresstest {

class ProgressTest : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    SteppedEngineTest::SetUp();
    auto data = std::make_shared<DataTSV>();
    for (int id = 0; id < 3; ++id) {
      chest_tsv c;
      c.chest_id = id;
      data->chests.push_back(c);
    }
    data->chests.Reindex();
    data->constants.dailytasks_count = 3;
    TSV::SetData(data);
    ShopManager::_accountData = &account;
    DazeRediManager::accountData = &account;
    DailyTasksManager::accountData = &account;
    EquipmentManager::_accountData = &account;
    EquipmentManager::_equipmentData = &equipment;
    clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
    shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
    pass = engine::SceneObject::Create("DazeRediManager")->AddComponent<DazeRediManager>();
    tasks = engine::SceneObject::Create("DailyTasksManager")->AddComponent<DailyTasksManager>();
  }
  void TearDown() override {
    ShopManager::_accountData = nullptr;
    DazeRediManager::accountData = nullptr;
    DailyTasksManager::accountData = nullptr;
    EquipmentManager::_accountData = nullptr;
    EquipmentManager::_equipmentData = nullptr;
    TSV::SetData(std::make_shared<DataTSV>());
    SteppedEngineTest::TearDown();
  }
  // The game clock stands still between frames: it has had no reading.
  void SetNow(DateTime now) { clock->serverTime = now; }

  AccountData account;
  EquipmentData equipment;
  ServerTime* clock = nullptr;
  ShopManager* shop = nullptr;
  DazeRediManager* pass = nullptr;
  DailyTasksManager* tasks = nullptr;
};

}  // namespace progresstest

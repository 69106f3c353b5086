#pragma once
// A league manager on a small hand-made ladder: six ranks, two rules that
// share rank 2, defeat caps [100, 100, 50, 25] and a rank cap of 300. The
// game clock stands where the test puts it (no frames are stepped unless a
// test asks), the shop and the inventory act on the save owner's record.
#include <array>
#include <string>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/foundation/FoundationFixture.h"

namespace leaguetest {

inline const std::string kLadder = R"({
  "league_ranks": [
    {"rank_id": 0, "rank_name": "rank_unranked", "rank_type": -1, "rank_elo_threshold": 0},
    {"rank_id": 1, "rank_name": "rank_bronze I", "rank_type": 0, "rank_elo_threshold": 100},
    {"rank_id": 2, "rank_name": "rank_bronze II", "rank_type": -1, "rank_elo_threshold": 200},
    {"rank_id": 3, "rank_name": "rank_silver", "rank_type": 1, "rank_elo_threshold": 300},
    {"rank_id": 4, "rank_name": "rank_gold", "rank_type": 2, "rank_elo_threshold": 400},
    {"rank_id": 5, "rank_name": "rank_platinum", "rank_type": 3, "rank_elo_threshold": 500}
  ],
  "rank_elo_cap": 300,
  "matchmaking_elo_margin": 150,
  "rank_elo_gain": [
    {"rank_id": [0, 1, 2], "score_margin": [52, 99, 100, 200], "elo_increment": [-7, -50, 10, 20, 40]},
    {"rank_id": [2, 3, 4, 5], "score_margin": [99, 100], "elo_increment": [-30, 5, 15]}
  ],
  "elo_defeat_cap": [100, 100, 50, 25]
})";

// A minigame file: rewards for ranks 0..count-1 and the given start dates.
inline std::string MinigameFile(int rewards, const std::string& dates) {
  std::string list;
  for (int i = 0; i < rewards; ++i)
    list += fmt::format(R"({0}{{"rank_id": {1}, "rank_reward_soft": {2}, "rank_reward_hard": {3},
                            "rank_reward_chest": [{4}, -1, 9999]}})",
                        i ? "," : "", i, i * 100, i, i + 1);
  return fmt::format(R"({{"LINK": "", "league_start_dates": [{0}], "league_rewards": [{1}]}})", dates, list);
}

inline const std::string kDates = R"("01/01/2027 00:00:00", "02/01/2027 00:00:00")";
// The riser's calendar differs, so the knife throw's season shows which file it read.
inline const std::string kRiseDates = R"("01/15/2027 00:00:00", "02/15/2027 00:00:00")";

class LeagueTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    clockObject = engine::SceneObject::Create("ServerTime");
    clock = clockObject->AddComponent<ServerTime>();
    engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
    manager = engine::SceneObject::Create("LeagueManager")->AddComponent<LeagueManager>();
    // Without a save owner the record is one static: each test starts fresh.
    GameData::leagueData().Init();
    SetNow(DateTime::FromCivil(2026, 12, 15));
    Load();
    LeagueManager::achievements() = {};
  }

  void SetNow(DateTime now) { clock->serverTime = now; }

  // Texts in download order: shared, battle, match, orb, riser, runner, riser.
  std::array<std::string, LeagueConfig::kFileCount> Texts(int rewards = 6) const {
    std::string file = MinigameFile(rewards, kDates);
    std::string rise = MinigameFile(rewards, kRiseDates);
    return {kLadder, file, file, file, rise, file, rise};
  }
  void Load(int rewards = 6) { manager->_leagueConfig.Initialize(Texts(rewards)); }

  MinigameLeagueData& Data(MinigameType type) { return *GameData::leagueData().GetMinigameLeagueData(type); }
  void Set(MinigameType type, int elo, int rank, int streak = 0) {
    auto& d = Data(type);
    d.ELO = elo;
    d.rank = rank;
    d.highest_rank = rank;
    d.lose_streak = streak;
  }

  engine::SceneObject* clockObject = nullptr;
  ServerTime* clock = nullptr;
  LeagueManager* manager = nullptr;
};

}  // namespace leaguetest

/*
 * Connects the league manager to the boot sequence, the home screen and the league-end popup,
 * which reach it only through function slots. Each slot looks the manager up when it is called, so
 * the slots can be filled before the manager exists, and without one they do nothing or return an
 * empty answer. The medal slots work the other way round, from the manager to the achievements.
 */
#include "economy/AchievementsManager.h"
#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/LeagueEndSource.h"
#include "minigames/framework/ArcadeInstall.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/engine/SceneObject.h"

namespace {

// Finishes at once without a manager, so start-up is not held up. Otherwise it ends when InitAsync
// does, including its downloads.
engine::Routine InitLeagues() {
  LeagueManager* manager = LeagueManager::Instance();
  if (!manager) co_return;
  engine::Routine init = manager->InitAsync();
  co_await init;
}

}  // namespace

namespace minigames {

void InstallLeagues() {
  foundation::AddBootObjects([] { engine::SceneObject::Create("LeagueManager")->AddComponent<LeagueManager>(); });
  foundation::Startup().initLeagues = [] { return InitLeagues(); };
  auto& hooks = home::Hooks();
  hooks.showLeagueEndPopups = [] {
    if (LeagueManager* m = LeagueManager::Instance()) m->ShowLeagueEndPopups();
  };
  hooks.hasRankRewardsToClaim = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m && m->HasRewardsToClaim(type);
  };
  hooks.playerBestScore = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m ? m->GetPlayerBestScore(type) : 0;
  };
  // What the league-end popup reads and asks.
  auto& end = home::LeagueEnd();
  end.hasRewardsToClaim = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m && m->HasRewardsToClaim(type);
  };
  // Returns a copy of the queue, so the popup can walk its list while claiming, which erases
  // entries from the manager's own.
  end.getRewardsToClaim = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m ? m->GetRewardsToClaim(type) : std::vector<int>{};
  };
  end.claimRankRewards = [](MinigameType type, int rankID) {
    if (LeagueManager* m = LeagueManager::Instance()) m->ClaimRankRewards(type, rankID);
  };
  // The manager's pointer refers into the loaded configuration; the popup gets a copy, or no value
  // when the rank has no rewards entry.
  end.getRankRewards = [](MinigameType type, int rankID) -> std::optional<rank_rewards> {
    LeagueManager* m = LeagueManager::Instance();
    const rank_rewards* r = m ? m->GetRankRewards(type, rankID) : nullptr;
    return r ? std::optional<rank_rewards>(*r) : std::nullopt;
  };
  end.endLeague = [](MinigameType type) {
    if (LeagueManager* m = LeagueManager::Instance()) m->EndLeague(type);
  };
  end.currentRankType = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m ? m->CurrentRankType(type) : 0;
  };
  end.getRankType = [](int rankID) {
    LeagueManager* m = LeagueManager::Instance();
    return m ? m->_leagueConfig.GetRankType(rankID) : 0;
  };
  // The medal achievements, earned as the rank names reach them.
  auto earn = [](void (AchievementsManager::*op)()) {
    // The method pointer is captured by value, as the slot outlives this function. The
    // achievements manager is looked up only when a medal is reported.
    return [op] {
      if (AchievementsManager* a = AchievementsManager::Instance()) (a->*op)();
    };
  };
  auto& medals = LeagueManager::achievements();
  medals.Bronze = earn(&AchievementsManager::Bronze);
  medals.Silver = earn(&AchievementsManager::Silver);
  medals.Gold = earn(&AchievementsManager::Gold);
  medals.Platinum = earn(&AchievementsManager::Platinum);
  InstallArcade();
}

}  // namespace minigames

#pragma once
// What the home calls in services that come later in the build order
// (leagues and the cloud database, the ads library's counters, achievements,
// the app rater, daily tasks and the season pass) and in pet screens not yet
// in the home (the home avatar, the need bars, the toilet). Each later
// service fills its slots when it is installed; an empty slot does nothing
// and a check answers false, so the home works before those services exist.
#include <functional>
#include <string>
#include <utility>

#include "foundation/tables/GameEnums.h"
#include "pet/PetEnums.h"

namespace engine {
class SceneObject;
}

namespace home {

struct HomeHooks {
  // Leagues, the arcade's panels and the cloud database.
  std::function<void()> showLeagueEndPopups;
  std::function<bool(MinigameType)> hasRankRewardsToClaim;
  std::function<void(MinigameType)> arcadeLeaguePanelInit;
  std::function<void(MinigameType)> arcadeShopPanelInit;
  // Lays the arcade's tiles, league ladder and power-up shop out on the
  // playroom's three arcade panels; empty: plain tiles that start a run.
  std::function<void(engine::SceneObject& main, engine::SceneObject& league, engine::SceneObject& shop)>
      buildArcadePanels;
  std::function<void(bool user, bool dinos, bool minigames)> tryToUpdateLocalUser;

  // The ads library's script counters: the stored minigame count and the
  // in-memory room-change count.
  std::function<void()> addMinigameCount;
  std::function<void()> addRoomChangeCount;

  // Achievements, app rater, daily tasks and season pass.
  std::function<void()> updateGPGSAchievements;
  std::function<void(const std::string& trigger)> raterShow;
  std::function<bool()> hasTasksToClaim;
  std::function<bool()> hasSeasonPassRewardsToClaim;

  // The home avatar of the active dino.
  std::function<void(bool)> enableAvatarTapping;
  std::function<void(bool)> playBathIdle;
  std::function<void()> unequipAllItems;
  std::function<void()> refreshDinoItems;

  // The need bars.
  std::function<void()> refreshNeedStatistics;
  std::function<void(NeedStatType)> hideAddInfo;

  // The toilet of the active dino (cooldown over; use it).
  std::function<bool()> canUseWC;
  std::function<void()> useWC;

  // The dino screen's carousel, refreshed after a dino got a new name.
  std::function<void()> refreshDinoSelection;

  // The app rater's three answers (later, 1 to 3 stars, 4 to 5 stars) and
  // its rewards for a high rating; empty until the rater is installed.
  std::function<void()> raterNoAction;
  std::function<void()> raterLowAction;
  std::function<void()> raterHighAction;
  std::function<int()> raterRewardSoft;
  std::function<int()> raterRewardHard;

  // The saved best score of a minigame (the leagues answer it).
  std::function<int(MinigameType)> playerBestScore;

  // The developer program's panels, laid over the home once it is built;
  // the player's program leaves it empty, so its home has none of them.
  std::function<void()> buildDeveloperPanels;
};

// The process-wide slots.
HomeHooks& Hooks();

template <class F, class... A>
void Call(const F& slot, A&&... args) {
  if (slot) slot(std::forward<A>(args)...);
}

template <class... A>
bool Ask(const std::function<bool(A...)>& slot, A... args) {
  return slot ? slot(args...) : false;
}

}  // namespace home

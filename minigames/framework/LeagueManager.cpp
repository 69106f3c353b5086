/*
 * Runs a league per minigame: ELO, rank, queued rank rewards and season timer live in the saved
 * league data, while the loaded league files supply the rules. InitAsync has to finish first,
 * since ladder, rewards and season dates come from those files. After a match CalculateELOGain
 * moves the ELO and calls RefreshRank, which moves the rank, queues rewards and reports medals;
 * ClaimRankRewards then takes entries off the queue. When a season timer runs out,
 * ShowLeagueEndPopups requests the popup, and EndLeague resets the standing and starts the next
 * season.
 */
#include "minigames/framework/LeagueManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/StorageCloud.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "home/popups/MenuPopupController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueRules.h"
#include "minigames/framework/MinigameTypes.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/net/WebRequest.h"

namespace {

// Brings 64-bit sums back into int range: 2147483600 + 200 becomes 2147483647 instead of wrapping
// to a negative ELO.
int Clamp32(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Does no range check, and a negative type would become a huge index. Callers first confirm the
// type through Data or take it from AllMinigames.
size_t IndexOf(MinigameType type) { return static_cast<size_t>(static_cast<int>(type)); }

}  // namespace

LeagueManager::Achievements& LeagueManager::achievements() {
  // A function-local static, so the slots can be filled before any manager has been created.
  static Achievements slots;
  return slots;
}

// ---- per-minigame state -------------------------------------------------------

MinigameLeagueData* LeagueManager::Data(MinigameType type) {
  // The table's member pointer selects the minigame's part of the league data. Before InitAsync
  // has set _leagueData, the saved data is looked up directly. An unknown type gives nullptr,
  // which the callers turn into neutral answers.
  const Minigame::MinigameInfo* info = Minigame::Find(type);
  if (!info) return nullptr;
  LeagueData& data = _leagueData ? *_leagueData : GameData::leagueData();
  return &(data.*(info->league));
}

const MinigameLeagueData* LeagueManager::Data(MinigameType type) const {
  return const_cast<LeagueManager*>(this)->Data(type);
}

int LeagueManager::CurrentELO(MinigameType type) const {
  const MinigameLeagueData* d = Data(type);
  return d ? d->ELO : 0;
}

int LeagueManager::CurrentRankID(MinigameType type) const {
  const MinigameLeagueData* d = Data(type);
  return d ? d->rank : 0;
}

int LeagueManager::CurrentRankType(MinigameType type) const { return _leagueConfig.GetRankType(CurrentRankID(type)); }

const league_rank* LeagueManager::CurrentRank(MinigameType type) const { return GetLeagueRank(CurrentRankID(type)); }

bool LeagueManager::HasRewardsToClaim(MinigameType type) const {
  const MinigameLeagueData* d = Data(type);
  return d && !d->rankRewardsToClaim.empty();
}

// Hands out the live queue, so do not iterate over it while claiming. For an unknown type it is a
// shared dummy, emptied on each call so that nothing a caller added earlier shows up.
std::vector<int>& LeagueManager::GetRewardsToClaim(MinigameType type) {
  MinigameLeagueData* d = Data(type);
  static std::vector<int> none;
  none.clear();
  return d ? d->rankRewardsToClaim : none;
}

bool LeagueManager::IsRewardToClaim(MinigameType type, int rankID) const {
  const MinigameLeagueData* d = Data(type);
  if (!d) return false;
  const auto& q = d->rankRewardsToClaim;
  return std::find(q.begin(), q.end(), rankID) != q.end();
}

// No claimed flag is stored; it follows from the highest rank reached and the queue. With
// highest_rank 3 and a queue of {2, 3}, rank 1 is claimed, 2 and 3 are waiting, and 4 was never
// reached.
bool LeagueManager::IsRewardClaimed(MinigameType type, int rankID) const {
  const MinigameLeagueData* d = Data(type);
  return d && rankID <= d->highest_rank && !IsRewardToClaim(type, rankID);
}

bool LeagueManager::HasLeagueEnded(MinigameType type) const {
  const MinigameLeagueData* d = Data(type);
  return d && d->league_timer.IsCompleted();
}

TimeSpan LeagueManager::LeagueTimeLeft(MinigameType type) const {
  const MinigameLeagueData* d = Data(type);
  return d ? d->league_timer.GetTimeLeft() : TimeSpan::Zero();
}

std::optional<DateTime> LeagueManager::LeagueEndDate(MinigameType type, bool utc) const {
  const MinigameLeagueData* d = Data(type);
  // An unset timer has no meaningful end, so the caller gets no value rather than a false date.
  if (!d || !d->league_timer.IsInitialized()) return std::nullopt;
  DateTime end = d->league_timer.GetEndTime();
  if (utc || !engine::Engine::Exists()) return end;
  // The offset is in minutes: at +120 an end of 10:00 UTC is returned as 12:00. Without an engine
  // there is no wall clock to ask, and the UTC time is returned above.
  auto offset = engine::Engine::Get().wallClock().LocalOffset();
  return end + TimeSpan::FromMinutes(static_cast<double>(offset.count()));
}

int LeagueManager::GetPlayerBestScore(MinigameType type) const {
  return Minigame::GetBestScore(GameData::minigameData(), type);
}

void LeagueManager::SetBestScore(MinigameType type, int score) {
  Minigame::SetBestScore(GameData::minigameData(), type, score);
}

// ---- ladder ---------------------------------------------------------------------

const league_rank* LeagueManager::GetLeagueRank(int rankID) const {
  for (const league_rank& rank : _leagueConfig.leagueConfig.league_ranks)
    if (rank.rank_id == rankID) return &rank;
  return nullptr;
}

const league_rank* LeagueManager::GetLeagueRankByELO(int elo) const {
  // Relies on thresholds that never fall along the ladder, which the file check ensures. With 0,
  // 100, 200 an ELO of 150 gives the second rank; a negative ELO gives nullptr.
  const league_rank* found = nullptr;
  for (const league_rank& rank : _leagueConfig.leagueConfig.league_ranks)
    if (rank.rank_elo_threshold <= elo) found = &rank;
  return found;
}

const rank_rewards* LeagueManager::GetRankRewards(MinigameType type, int rankID) const {
  const minigame_config* file = _leagueConfig.GetMinigameLeagueConfig(type);
  if (!file) return nullptr;
  for (const rank_rewards& r : file->league_rewards)
    if (r.rank_id == rankID) return &r;
  return nullptr;
}

// A rank can be reached only if the minigame lists a rewards entry for its position: 6 rewards on
// a ladder of 8 stop at rank 5. With no rewards the result is -1, and RefreshRank never climbs.
int LeagueManager::HighestReachableRank(MinigameType type) const {
  const minigame_config* file = _leagueConfig.GetMinigameLeagueConfig(type);
  int rewards = file ? static_cast<int>(file->league_rewards.size()) : 0;
  int ladder = static_cast<int>(_leagueConfig.leagueConfig.league_ranks.size());
  // The loaded files are checked so that rewards never pass the ladder.
  return std::min(rewards, ladder) - 1;
}

// ---- start-up -------------------------------------------------------------------

engine::Routine LeagueManager::InitAsync() {
  _leagueData = &GameData::leagueData();
  const std::string urls[LeagueConfig::kFileCount] = {
      StorageCloud::league_configURL(), StorageCloud::league_battleURL(), StorageCloud::league_matchURL(),
      StorageCloud::league_orbURL(),    StorageCloud::league_riseURL(),   StorageCloud::league_subwayURL(),
      StorageCloud::league_riseURL()};
  // The files do not depend on one another: all go out at once, and the
  // riser's file, read twice (the knife throw has none of its own), is
  // fetched once.
  std::array<std::shared_ptr<net::WebRequest>, LeagueConfig::kFileCount> requests;
  for (size_t i = 0; i < requests.size(); ++i) {
    // Looks for an earlier slot with the same address and shares its request; the loop stops as
    // soon as one is found.
    for (size_t j = 0; j < i && !requests[i]; ++j)
      if (urls[j] == urls[i]) requests[i] = requests[j];
    if (requests[i]) continue;
    requests[i] = StorageCloud::Fetch(urls[i]);
  }
  // Waiting in turn costs no more than the slowest download, because all of them are already
  // running.
  for (const auto& request : requests)
    while (!request->isDone()) co_await engine::NextFrame{};
  std::array<std::string, LeagueConfig::kFileCount> texts;
  // A failed download leaves its text empty, which Initialize refuses and replaces with the
  // shipped copy.
  for (size_t i = 0; i < texts.size(); ++i) {
    if (requests[i]->result() == net::WebResult::Success)
      texts[i] = requests[i]->text();
    else
      LogWarning(fmt::format("League file {0} could not be downloaded", LeagueConfig::FileNames()[i]));
  }
  _leagueConfig.Initialize(texts);
  // Has to follow Initialize, because StartLeague reads the season dates from the files. Timers
  // already set are left alone, even expired ones: those seasons still have to be closed through
  // EndLeague.
  for (const Minigame::MinigameInfo& m : Minigame::AllMinigames())
    if (!Data(m.type)->league_timer.IsInitialized()) StartLeague(m.type);
  IsInitialized = true;
}

// ---- opponent -------------------------------------------------------------------

void LeagueManager::FindOpponent(MinigameType type, std::function<void(bool)> callback) {
  // The previous opponent is dropped at once, so a failed search cannot leave an old one in place.
  // Without a cloud manager or for an unknown minigame the callback runs before this function
  // returns; callers must cope with both timings.
  opponent.reset();
  opponentFoundCallback = std::move(callback);
  FirestoreManager* cloud = FirestoreManager::Instance();
  if (!cloud || !Minigame::Find(type)) {
    if (opponentFoundCallback) opponentFoundCallback(false);
    return;
  }
  // Widened to 64 bits before the margin is applied. ELO 500 with a margin of 200 searches 300 to
  // 700.
  int64_t elo = CurrentELO(type);
  int64_t margin = _leagueConfig.leagueConfig.matchmaking_elo_margin;
  std::weak_ptr<bool> alive = alive_;
  cloud->TryToGetUserForMatchmaking(type, Clamp32(elo - margin), Clamp32(elo + margin),
                                    [this, alive](std::shared_ptr<FirestoreUser> user) {
                                      // The reply can arrive after this manager is gone; `this`
                                      // must not be touched before this check.
                                      if (alive.expired()) return;
                                      // Stored before the callback runs, so the caller can read
                                      // the opponent from inside it. The callback is called
                                      // through a copy, which lets it start another search and
                                      // replace the kept one.
                                      opponent = std::move(user);
                                      // The kept callback: a newer search's caller gets this answer.
                                      if (auto cb = opponentFoundCallback) cb(opponent != nullptr);
                                    });
}

// ---- ELO and ranks ----------------------------------------------------------------

int LeagueManager::CalculateELOGain(MinigameType type, int playerScore, int opponentScore, float eloBonus) {
  // Does more than calculate: it updates the saved lose streak, ELO and rank, so call it once per
  // finished match. The returned value is the change handed to ApplyFloor, not the difference in
  // the stored ELO.
  MinigameLeagueData* d = Data(type);
  if (!d) return 0;
  const league_config& config = _leagueConfig.leagueConfig;
  int ratio = LeagueRules::ScoreRatio(playerScore, opponentScore);
  const rank_elo_gain* rule = LeagueRules::FindRule(config, d->rank);
  int increment = rule ? LeagueRules::IncrementFor(*rule, ratio) : 0;
  // Runs before the defeat cap, which therefore sees the streak including this match: a third loss
  // in a row is capped with 3, not 2. The count stops at the int maximum instead of overflowing.
  if (ratio >= LeagueRules::kPercent)
    d->lose_streak = 0;
  else if (d->lose_streak < std::numeric_limits<int>::max())
    d->lose_streak += 1;
  increment = LeagueRules::ApplyBonus(increment, eloBonus);
  int change = LeagueRules::ApplyDefeatCap(config.elo_defeat_cap, d->lose_streak, increment);
  d->ELO = LeagueRules::ApplyFloor(d->ELO, change, config.rank_elo_cap);
  RefreshRank(type);
  return change;
}

void LeagueManager::RefreshRank(MinigameType type) {
  // Moves the rank down first and then up, as many steps as the ELO calls for. With thresholds 0,
  // 100, 200, 300, rank 1 and ELO 250, it climbs to rank 2 and stops because 300 is not reached.
  // Here rank is a position in the ladder, while the reward queue stores rank_id.
  MinigameLeagueData* d = Data(type);
  const auto& ranks = _leagueConfig.leagueConfig.league_ranks;
  if (!d || ranks.empty()) return;
  // A saved rank comes from the save file: keep it on the ladder.
  d->rank = std::clamp(d->rank, 0, static_cast<int>(ranks.size()) - 1);
  auto threshold = [&](int rank) { return ranks[static_cast<size_t>(rank)].rank_elo_threshold; };
  while (d->rank > 0 && d->ELO < threshold(d->rank)) d->rank -= 1;
  const int top = HighestReachableRank(type);
  // The top never passes the last ladder position, so reading the threshold of rank + 1 stays
  // inside the list.
  while (d->rank < top && d->ELO >= threshold(d->rank + 1)) {
    d->rank += 1;
    // Only a new highest rank earns a reward. Falling from 3 to 2 and climbing back queues
    // nothing, while a jump over several new ranks queues one entry for each.
    if (d->rank > d->highest_rank) {
      d->highest_rank = d->rank;
      d->rankRewardsToClaim.push_back(ranks[static_cast<size_t>(d->rank)].rank_id);
    }
  }
  // Runs on every refresh, even when the rank has not moved, so the medal slots must tolerate
  // repeated calls.
  UnlockAchievements(d->rank);
}

void LeagueManager::UnlockAchievements(int rank) const {
  // A rank without a medal of its own takes the name of the last medal rank at or below it. The
  // match is case-sensitive, and "ERR" matches no medal.
  const std::string name = _leagueConfig.GetRankTypeName(rank);
  const Achievements& slots = achievements();
  // Slots may be unfilled, and calling an empty std::function would throw.
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  if (name.find("bronze") != std::string::npos) call(slots.Bronze);
  if (name.find("silver") != std::string::npos)
    call(slots.Silver);
  else if (name.find("gold") != std::string::npos)
    call(slots.Gold);
  else if (name.find("platinum") != std::string::npos)
    call(slots.Platinum);
}

// ---- seasons ----------------------------------------------------------------------

void LeagueManager::StartLeague(MinigameType type) {
  MinigameLeagueData* d = Data(type);
  const minigame_config* file = _leagueConfig.GetMinigameLeagueConfig(type);
  if (!d || !file) return;
  const DateTime now = ServerTime::Now();
  // Takes the first date later than now in the order given. That date becomes the timer's end, so
  // a season lasts until the next listed start.
  for (int64_t ticks : file->StartDateTicks()) {
    if (DateTime{ticks} > now) {
      d->league_timer.SetDateTime(DateTime{ticks});
      return;
    }
  }
  // Without a future date an ended season would end again at every arcade
  // visit: the season stays unset until a calendar lists one.
  d->league_timer.Clear();
  // The flag lives in this manager, so the error is logged once per minigame and not on every
  // attempt.
  bool& logged = loggedNoSeason_[IndexOf(type)];
  if (!logged)
    LogError(fmt::format("No season start date after {0} for {1}: the season stays unset", now.ToString(),
                         Minigame::Find(type)->enumName));
  logged = true;
}

void LeagueManager::EndLeague(MinigameType type) {
  MinigameLeagueData* d = Data(type);
  if (!d) return;
  // Clearing highest_rank as well lets ranks earn rewards again in the new season. The reward
  // queue is left alone, so unclaimed rewards survive the season's end.
  d->rank = 0;
  d->highest_rank = 0;
  // Caps the ELO instead of clearing it: with a cap of 1000, 1300 becomes 1000 and 800 stays.
  d->ELO = std::min(_leagueConfig.leagueConfig.rank_elo_cap, d->ELO);
  d->lose_streak = 0;
  // Releases the popup guard, so the end of the next season can be announced too.
  pendingLeagueEnd_[IndexOf(type)] = {};
  StartLeague(type);
}

void LeagueManager::ShowLeagueEndPopups() {
  for (const Minigame::MinigameInfo& m : Minigame::AllMinigames()) {
    if (!HasLeagueEnded(m.type)) continue;
    // One popup per minigame while it waits to open: that popup ends the
    // season when it opens.
    engine::Ref<MenuPopupController>& pending = pendingLeagueEnd_[IndexOf(m.type)];
    if (pending) continue;
    MenuPopupController* factory = MenuPopupController::Instance();
    // Nothing has been marked as pending for this minigame yet, so a later call tries again.
    if (!factory) return;
    factory->ShowPopupLeagueEnd(m.type);
    pending = engine::Ref<MenuPopupController>(factory);
  }
}

// ---- rewards ----------------------------------------------------------------------

void LeagueManager::ClaimRankRewards(MinigameType type, int rankID) {
  MinigameLeagueData* d = Data(type);
  if (!d) return;
  auto& queue = d->rankRewardsToClaim;
  auto it = std::find(queue.begin(), queue.end(), rankID);
  // Only a queued rank pays out, so a repeated claim for an entry already removed does nothing.
  if (it == queue.end()) return;
  // An id with no rewards entry in the current file is still taken off the queue below; otherwise
  // it would wait there forever.
  if (const rank_rewards* rewards = GetRankRewards(type, rankID)) {
    if (ShopManager* shop = ShopManager::Instance()) {
      shop->CreditBalance(rewards->rank_reward_soft, CurrencyType::SOFT);
      shop->CreditBalance(rewards->rank_reward_hard, CurrencyType::HARD);
    }
    for (int chest : rewards->rank_reward_chest) EquipmentManager::AddChest(chest);
  }
  // The credits above may have run code that touched the queue.
  it = std::find(queue.begin(), queue.end(), rankID);
  if (it != queue.end()) queue.erase(it);
}

std::vector<FirestoreDino> LeagueManager::GetDinosToBorrow() const {
  const auto& bots = _leagueConfig.minigameBots;
  const int64_t elo = CurrentELO(MinigameType::BATTLE);
  // Pointers into the bot list avoid copying whole records; they are used only within this call.
  std::vector<const FirestoreUser*> near;
  for (const FirestoreUser& bot : bots)
    if (std::llabs(int64_t{bot.minigame_battle_elo} - elo) <= kBorrowEloWindow) near.push_back(&bot);
  // With no bot inside the ELO window, the whole list becomes the choice, so a player of unusual
  // ELO can still borrow.
  if (near.empty())
    for (const FirestoreUser& bot : bots) near.push_back(&bot);
  if (near.empty()) {
    LogWarning("No bot to lend dinos from");
    return {};
  }
  // Draws a bot anew on each call and returns a copy of its dinos, so changes to them do not reach
  // the bot list.
  return near[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(near.size())))]->dino_list;
}

/*
 * Builds the league rules in memory from seven downloaded texts, falling back to shipped copies
 * file by file. Initialize settles the ladder first, because each minigame file is checked against
 * it, and then reads the minigame files and the bot list. The Read functions parse, check and only
 * then hand over a result, so a refused text never leaves a half-filled configuration. The rank
 * getters afterwards search the loaded ladder.
 */
#include "minigames/framework/LeagueConfig.h"

#include <cstdint>

#include <fmt/format.h>

#include "foundation/tables/DataTSV.h"
#include "minigames/framework/MinigameTypes.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/Resources.h"

namespace {

constexpr const char* kTag = "[LeagueManager] ";

// Parses into a local and moves it to `out` only on success. An empty text is how both a failed
// download and an absent shipped copy arrive here.
template <class T>
bool ReadChecked(const std::string& text, T& out, std::string& why) {
  if (text.empty()) {
    why = "the file is empty";
    return false;
  }
  T parsed;
  jsonrec::ReadReport report;
  if (!jsonrec::FromJson(text, parsed, {}, &report)) {
    why = "the file is not a JSON object";
    return false;
  }
  // A member of the wrong type or outside int32 keeps its default, which
  // would quietly change the rules.
  if (report.skipped > 0) {
    why = fmt::format("{0} member(s) of the wrong type or out of range", report.skipped);
    return false;
  }
  out = std::move(parsed);
  return true;
}

std::shared_ptr<const std::string> Shipped(const std::string& objectName) {
  return storage::Resources::LoadText(LeagueConfig::ShippedPath(objectName));
}

}  // namespace

const std::array<std::string, LeagueConfig::kFileCount>& LeagueConfig::FileNames() {
  // The position is the key: texts in Initialize and the target configurations there use the same
  // order, so a change here has to be made in both.
  static const std::array<std::string, kFileCount> names = {
      "pet_1.0v1_league_config.txt", "pet_1.0v1_league_battle.txt", "pet_1.0v1_league_match.txt",
      "pet_1.0v1_league_orb.txt",    "pet_1.0v1_league_rise.txt",   "pet_1.0v1_league_subway.txt",
      "pet_1.0v1_league_rise.txt"};
  return names;
}

std::string LeagueConfig::ShippedPath(const std::string& objectName) {
  std::string stem = objectName;
  // "pet_1.0v1_league_orb.txt" becomes "Content/Leagues/pet_1.0v1_league_orb"; a name without the
  // ending is used whole.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".txt") == 0) stem.resize(stem.size() - 4);
  return kShippedFolder + stem;
}

// Thresholds have to start at 0 and never fall, because rank searches walk the ladder in order: 0,
// 100, 100 passes, while 0, 100, 90 is refused. Each score margin needs an increment beside it, so
// three margins with two increments fail and four increments pass. Every rank id must also appear
// in some gain rule. The first problem found is the one returned.
std::string LeagueConfig::CheckLeagueConfig(const league_config& config) {
  const auto& ranks = config.league_ranks;
  if (ranks.empty()) return "the ladder has no ranks";
  if (ranks.front().rank_elo_threshold != 0)
    return fmt::format("rank 0 has the threshold {0}", ranks.front().rank_elo_threshold);
  for (size_t i = 1; i < ranks.size(); ++i)
    if (ranks[i].rank_elo_threshold < ranks[i - 1].rank_elo_threshold)
      return fmt::format("the threshold of rank {0} is below the one before", ranks[i].rank_id);
  if (config.elo_defeat_cap.empty()) return "elo_defeat_cap is empty";
  for (const rank_elo_gain& rule : config.rank_elo_gain) {
    if (rule.elo_increment.empty()) return "a rank_elo_gain rule has no elo_increment";
    if (rule.elo_increment.size() < rule.score_margin.size())
      return "a rank_elo_gain rule has fewer elo_increment than score_margin entries";
  }
  for (const league_rank& rank : ranks) {
    bool covered = false;
    for (const rank_elo_gain& rule : config.rank_elo_gain)
      for (int id : rule.rank_id) covered = covered || id == rank.rank_id;
    if (!covered) return fmt::format("rank {0} has no rank_elo_gain rule", rank.rank_id);
  }
  return {};
}

// With 8 rewards the top rank would be position 7, which a ladder of 7 ranks (positions 0 to 6)
// does not have, so the file is refused. Fewer rewards than ranks are fine and merely lower the
// top rank.
std::string LeagueConfig::CheckMinigameConfig(const minigame_config& config, const league_config& ladder) {
  // The highest reachable rank is rewards - 1; the rank rules read its
  // threshold from the ladder by position.
  if (config.league_rewards.size() > ladder.league_ranks.size())
    return fmt::format("{0} rewards reach past the {1} ranks of the ladder", config.league_rewards.size(),
                       ladder.league_ranks.size());
  return {};
}

bool LeagueConfig::ReadLeagueConfig(const std::string& text, league_config& out, std::string& why) {
  league_config parsed;
  if (!ReadChecked(text, parsed, why)) return false;
  why = CheckLeagueConfig(parsed);
  if (!why.empty()) return false;
  out = std::move(parsed);
  return true;
}

bool LeagueConfig::ReadMinigameConfig(const std::string& text, const league_config& ladder, minigame_config& out,
                                      std::string& why) {
  minigame_config parsed;
  if (!ReadChecked(text, parsed, why)) return false;
  why = CheckMinigameConfig(parsed, ladder);
  if (!why.empty()) return false;
  out = std::move(parsed);
  return true;
}

// Every text may be empty or bad; the outcome is logged rather than returned. If even the shipped
// ladder fails, leagueConfig stays empty, and then any minigame file that lists rewards is refused
// as well.
void LeagueConfig::Initialize(const std::array<std::string, kFileCount>& texts) {
  const auto& names = FileNames();
  auto refuse = [&](size_t i, const std::string& why) {
    engine::Log::Error(fmt::format("{0}League file {1} refused ({2}): the shipped copy is used", kTag, names[i], why));
  };
  auto shippedRefused = [&](size_t i, const std::string& why) {
    engine::Log::Error(fmt::format("{0}The shipped copy of {1} is unusable too ({2})", kTag, names[i], why));
  };

  std::string why;
  leagueConfig = {};
  bool shippedLadder = false;
  if (!ReadLeagueConfig(texts[0], leagueConfig, why)) {
    refuse(0, why);
    shippedLadder = true;
    auto shipped = Shipped(names[0]);
    if (!ReadLeagueConfig(shipped ? *shipped : std::string(), leagueConfig, why)) shippedRefused(0, why);
  }

  // Slot 0 is the ladder, already read above, so the loops start at 1.
  minigame_config* files[kFileCount] = {nullptr,     &battleConfig, &matchConfig, &orbConfig,
                                        &riseConfig, &subwayConfig, &knivesConfig};
  // A shipped minigame file fits the shipped ladder; when it does not fit a
  // downloaded one, the shipped ladder is taken too and every file read again.
  for (int pass = 0; pass < 2; ++pass) {
    bool fits = true;
    for (size_t i = 1; i < kFileCount; ++i) {
      *files[i] = {};
      // The second pass tries the downloaded text again first, so a download that also fits the
      // shipped ladder is still preferred over its shipped copy.
      if (ReadMinigameConfig(texts[i], leagueConfig, *files[i], why)) continue;
      if (pass == 0) refuse(i, why);
      auto shipped = Shipped(names[i]);
      if (ReadMinigameConfig(shipped ? *shipped : std::string(), leagueConfig, *files[i], why)) continue;
      // Under a downloaded ladder this is not final: with 5 downloaded ranks and a shipped file of
      // 8 rewards, the next pass repeats the check against the shipped ladder.
      fits = false;
      if (shippedLadder) shippedRefused(i, why);
    }
    if (fits || shippedLadder) break;
    engine::Log::Error(
        fmt::format("{0}The shipped files do not fit the downloaded ladder: the shipped ladder is used", kTag));
    auto shipped = Shipped(names[0]);
    if (!ReadLeagueConfig(shipped ? *shipped : std::string(), leagueConfig, why)) shippedRefused(0, why);
    shippedLadder = true;
  }

  // The resource path pattern with the name, then without its ".json".
  std::string path = fmt::format(fmt::runtime(TSVSettings::jsonPath), minigame_bots_filename);
  if (path.ends_with(".json")) path.resize(path.size() - 5);
  auto bots = storage::Resources::LoadText(path);
  minigameBots = bots ? MinigameBots::Parse(*bots) : std::vector<FirestoreUser>{};
  // Display names of one's own record come from the same list.
  MinigameBots::Set(minigameBots);
  // Marks that loading has finished, not that each file was usable: a configuration whose two
  // copies both failed is left at its defaults.
  IsInitialized = true;
}

// The last match in ladder order wins. If rank 0 has type 0, ranks 1 and 2 have -1 and rank 3 has
// type 1, then id 2 finds rank 0 and id 3 finds rank 3. The pointer refers into leagueConfig, so
// it must not be kept across Initialize.
const league_rank* LeagueConfig::RankTypeRank(int rankID) const {
  const league_rank* found = nullptr;
  for (const league_rank& rank : leagueConfig.league_ranks)
    if (rank.rank_id <= rankID && rank.rank_type != -1) found = &rank;
  return found;
}

int LeagueConfig::GetRankType(int rankID) const {
  const league_rank* rank = RankTypeRank(rankID);
  return rank ? rank->rank_type : -1;
}

std::string LeagueConfig::GetRankTypeName(int rankID) const {
  const league_rank* rank = RankTypeRank(rankID);
  return rank ? rank->rank_name : "ERR";
}

std::string LeagueConfig::GetRankName(int rankID) const {
  for (const league_rank& rank : leagueConfig.league_ranks)
    if (rank.rank_id == rankID) return rank.rank_name;
  return "ERR";
}

// The minigame table holds a member pointer to the right configuration. A known minigame therefore
// gets a non-null result even before Initialize, with default content.
const minigame_config* LeagueConfig::GetMinigameLeagueConfig(MinigameType type) const {
  const Minigame::MinigameInfo* info = Minigame::Find(type);
  return info ? &(this->*(info->leagueFile)) : nullptr;
}

/*
 * Turns cloud documents into player and bot records and derives values such as age, gearscore and
 * display name from them. FromDocument is the gate: it builds the rules from the TSV tables,
 * checks the document against them and then reads it by field name, so the tables have to be
 * loaded first. MinigameBots passes each entry of the bot list through the same gate and keeps the
 * result in memory, where UserName draws its names.
 */
#include "minigames/framework/FirestoreUser.h"

#include <optional>

#include "foundation/tables/TSV.h"
#include "minigames/framework/FirestoreManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Resources.h"

int FirestoreDino::GetEmoteID(int emoteType) const {
  if (emoteType < 0 || static_cast<size_t>(emoteType) >= dino_emotes.size()) return -1;
  return dino_emotes[static_cast<size_t>(emoteType)];
}

// The second entry of a level list is the threshold, or the sole entry when there is just one:
// with {5, 12}, level 12 reaches that age and level 11 does not. Adult is tested first because a
// level that high normally passes the teen threshold too. An empty list skips its age.
DinoAge FirestoreDino::GetDinoAge() const {
  const auto& c = TSV::Data().constants;
  auto second = [](const std::vector<int>& v) { return v.size() > 1 ? v[1] : (v.empty() ? 0 : v.back()); };
  if (!c.adult_dino_level_required.empty() && dino_level >= second(c.adult_dino_level_required)) return DinoAge::ADULT;
  if (!c.teen_dino_level_required.empty() && dino_level >= second(c.teen_dino_level_required)) return DinoAge::TEEN;
  return DinoAge::CHILD;
}

DinoType FirestoreDino::GetDinoType() const {
  const dino_tsv* row = TSV::Data().dinos.Find(dino_id);
  return row ? row->dino_type : DinoType::TYRANNOSAURUS;
}

// The set multiplier applies to the items alone; the dino's own gearscore is added afterwards.
// Three equal items of 10, a multiplier of 1.5 and a dino of 100 give 30 * 1.5 + 100 = 145.
// Negative ids add nothing but still count in the comparison, so 7, 7, -1 is not a set.
float FirestoreDino::CalculateGearscore() const {
  float sum = 0;
  for (int id : dino_battle_items)
    if (id >= 0)
      if (const item_tsv* row = TSV::Data().items.Find(id)) sum += row->item_gearscore;
  bool oneSet = true;
  for (int id : dino_battle_items) oneSet = oneSet && id == dino_battle_items.front();
  if (oneSet) sum *= TSV::Data().minigame_battle_core.set_gearscore_multiplier;
  if (const dino_tsv* row = TSV::Data().dinos.Find(dino_id)) sum += row->gearscore;
  return sum;
}

int FirestoreUser::GetOpponentScore(MinigameType type) const {
  switch (type) {
    case MinigameType::SUBWAY: return minigame_subway_score;
    case MinigameType::MATCH: return minigame_match_score;
    case MinigameType::ORB: return minigame_orb_score;
    case MinigameType::RISE: return minigame_rise_score;
    case MinigameType::KNIVES: return minigame_knives_score;
    default: return 0;
  }
}

std::string FirestoreUser::UserName() const {
  FirestoreManager* manager = FirestoreManager::Instance();
  if (!manager || user_id != manager->LocalUserID) return cloud::DisplayNick(user_nick);
  const auto& bots = MinigameBots::List();
  if (bots.empty()) return "Dovi Zivadi";
  int pick = engine::Random::Range(0, static_cast<int>(bots.size()));
  return cloud::DisplayNick(bots[static_cast<size_t>(pick)].user_nick);
}

FirestoreDino FirestoreUser::GetRandomDino() {
  if (dino_list.empty()) return {};
  // random_dino_id is a position in dino_list, not a dino_id. It is drawn on the first call and
  // again only when it no longer fits the list.
  if (random_dino_id < 0 || static_cast<size_t>(random_dino_id) >= dino_list.size())
    random_dino_id = engine::Random::Range(0, static_cast<int>(dino_list.size()));
  return dino_list[static_cast<size_t>(random_dino_id)];
}

cloud::RecordRules FirestoreUser::Rules() {
  cloud::RecordRules rules;
  for (const auto& d : TSV::Data().dinos) rules.dinoIds.insert(d.dino_id);
  rules.maxDinoLevel = TSV::Data().GetMaxDinoLevel();
  for (const auto& i : TSV::Data().items) rules.itemIds.insert(i.item_id);
  for (const auto& e : TSV::Data().emotes) rules.emoteIds.insert(e.emote_id);
  return rules;
}

bool FirestoreUser::FromDocument(const nlohmann::json& doc, FirestoreUser& out, std::string* error, int minDinos) {
  cloud::RecordRules rules = Rules();
  std::string why = cloud::CheckDocument(doc, rules, false, minDinos);
  // Filled as a local, so `out` keeps its old content when the document is refused.
  FirestoreUser user;
  if (why.empty()) {
    jsonrec::ReadReport report;
    if (!jsonrec::FromValue(doc, user, {}, &report) || report.skipped > 0) why = "a field has another type";
  }
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  user.random_dino_id = -1;
  out = std::move(user);
  return true;
}

namespace {
// No value means not loaded yet. An empty list counts as loaded, so a missing resource is not
// looked up again until Reset.
std::optional<std::vector<FirestoreUser>>& KeptBots() {
  static std::optional<std::vector<FirestoreUser>> bots;
  return bots;
}
}  // namespace

std::string MinigameBots::ResourcePath() { return "Content/JSON/" + kFileName; }

std::vector<FirestoreUser> MinigameBots::Parse(const std::string& text) {
  std::vector<FirestoreUser> bots;
  auto list = jsonrec::ParseValue(text);
  if (!list || !list->is_array()) {
    engine::Log::Error("[FirestoreManager] The bot list is not a JSON array");
    return bots;
  }
  for (const auto& entry : *list) {
    FirestoreUser bot;
    std::string why;
    // Bots need a full battle team rather than the default minimum of one dino.
    if (FirestoreUser::FromDocument(entry, bot, &why, cloud::kBattleTeamSize) && !bot.user_id.empty())
      bots.push_back(std::move(bot));
    else
      engine::Log::Warning("[FirestoreManager] Bot skipped: " + (why.empty() ? std::string("no user_id") : why));
  }
  return bots;
}

const std::vector<FirestoreUser>& MinigameBots::List() {
  auto& kept = KeptBots();
  if (!kept) {
    auto text = storage::Resources::LoadText(ResourcePath());
    kept = text ? Parse(*text) : std::vector<FirestoreUser>{};
  }
  return *kept;
}

void MinigameBots::Set(std::vector<FirestoreUser> bots) { KeptBots() = std::move(bots); }
void MinigameBots::Reset() { KeptBots().reset(); }

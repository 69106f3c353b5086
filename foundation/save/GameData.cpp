#include "foundation/save/GameData.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/save/NrbfString.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/singleton/SingleInstance.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

engine::Ref<GameData> GameData::instance_;

namespace {

constexpr const char* kTag = "[GameData] ";

GameDataSO& Unowned() {
  static GameDataSO record;
  return record;
}

}  // namespace

GameDataSO& GameData::gameData() {
  GameData* owner = instance_.get();
  return owner && owner->_gameData ? *owner->_gameData : Unowned();
}
AccountData& GameData::accountData() { return gameData().accountData; }
std::vector<DinoData>& GameData::dinoData() { return gameData().dinoData; }
EquipmentData& GameData::equipmentData() { return gameData().equipmentData; }
MinigameData& GameData::minigameData() { return gameData().minigameData; }
LeagueData& GameData::leagueData() { return gameData().leagueData; }

AccountData* GameData::TryAccountData() {
  GameData* owner = instance_.get();
  return owner && owner->_gameData ? &owner->_gameData->accountData : nullptr;
}

DinoData* GameData::GetDinoData(int dinoID) {
  for (auto& d : dinoData())
    if (d.ID == dinoID) return &d;
  return nullptr;
}

void GameData::AddDino(int dinoID) {
  const dino_tsv* row = TSV::Data().dinos.Find(dinoID);
  if (!row) {
    engine::Log::Error(fmt::format("{}No dino row with id {}", kTag, dinoID));
    return;
  }
  dinoData().emplace_back(*row);
}

bool GameData::IsDinoOwned(int dinoID) { return GetDinoData(dinoID) != nullptr; }
int GameData::GetOwnedDinoAmount() { return static_cast<int>(dinoData().size()); }

void GameData::InvokeSave() {
  GameData* owner = instance_.get();
  if (!owner || owner->flag_invoke_save) return;
  owner->flag_invoke_save = true;
  owner->Invoke("Save", owner->invoke_save_timer, [owner] { owner->SaveInBackground(); });
}

void GameData::ClearGameData() {
  GameData* owner = instance_.get();
  // Without this a write still queued or in flight would bring the file back.
  if (owner) owner->writer_.Discard();
  std::error_code ec;
  std::filesystem::remove(FilePath(), ec);
  storage::PreferenceStore::DeleteAll();
  storage::PreferenceStore::Save();
  if (owner) owner->_gameData.reset();
  if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

void GameData::Save() {
  flag_invoke_save = false;
  WriteFile();
}

void GameData::SaveInBackground() {
  flag_invoke_save = false;
  if (!_gameData || duplicate_ || writesBlocked_) return;
  writer_.Post(FilePath(), Serialize(*_gameData));
}

std::filesystem::path GameData::FilePath() { return storage::DataFolder::Path() / (dataFileName + ".pso"); }

std::string GameData::Serialize(const GameDataSO& record) { return nrbf::WriteString(jsonrec::ToJson(record)); }

bool GameData::Deserialize(std::string_view bytes, GameDataSO& record, std::string* error, int* skipped,
                           std::vector<size_t>* unreadableDinoSlots) {
  auto text = nrbf::ReadString(bytes, error);
  if (!text) return false;
  std::string why;
  auto value = jsonrec::ParseOrderedValue(*text, &why);
  if (!value) {
    if (error) *error = "the text is " + why;
    return false;
  }
  // Read into a fresh record, the list we had is nothing: keep every good
  // element of a list instead of dropping the whole list for one bad one.
  jsonrec::ReadOptions options;
  options.keepGoodElements = true;
  jsonrec::ReadReport report;
  if (!jsonrec::FromValue(*value, record, options, &report)) {
    if (error) *error = "the text is not a JSON object";
    return false;
  }
  if (skipped) *skipped = report.skipped;
  if (unreadableDinoSlots) {
    unreadableDinoSlots->clear();
    auto dinos = value->find("dinoData");
    if (dinos != value->end() && dinos->is_array())
      for (size_t i = 0; i < dinos->size(); ++i)
        if (!(*dinos)[i].is_object()) unreadableDinoSlots->push_back(i);
  }
  return true;
}

void GameData::Awake() {
  engine::Time::SetTargetFrameRate(60);
  if (!singleton::ClaimSingleInstance(instance_, this, singleton::kService)) {
    duplicate_ = true;
    return;
  }
  LoadOrCreate();
}

void GameData::OnDisable() {
  if (!duplicate_) WriteFile();
}

void GameData::OnApplicationPause(bool paused) {
  if (paused && !duplicate_) WriteFile();
}

void GameData::LoadOrCreate() {
  std::error_code ec;
  if (!std::filesystem::exists(FilePath(), ec)) {
    CreateNewGame();
    return;
  }
  std::string error, damage;
  if (Load(&error, &damage)) {
    // Read in part: what was skipped is gone from the record, and the next
    // save would write over it, so the old bytes are kept first.
    if (!damage.empty() && !KeepDamagedFile(damage, true)) writesBlocked_ = true;
    isInitialized_ = true;
    return;
  }
  // The file is there but unreadable: keep it aside and start a new game, so
  // the player can go on and nothing of the old file is lost.
  if (!KeepDamagedFile(error, false)) writesBlocked_ = true;
  CreateNewGame();
}

bool GameData::Load(std::string* error, std::string* damage) {
  auto bytes = storage::ReadFile(FilePath());
  if (!bytes) {
    *error = "the file cannot be opened";
    return false;
  }
  int skipped = 0;
  std::vector<size_t> unreadableDinos;
  if (!Deserialize(*bytes, *_gameData, error, &skipped, &unreadableDinos)) return false;
  std::vector<std::string> why;
  if (skipped > 0)
    why.push_back(fmt::format("{} member{} of the wrong type skipped", skipped, skipped == 1 ? "" : "s"));
  RefillDinoSlots(*_gameData, unreadableDinos, why);
  // A game without dinos has nothing to play and no way to get one back.
  if (_gameData->dinoData.empty()) {
    AddStartDinos(*_gameData);
    why.push_back("no dinos left, the new game's eggs given");
  }
  *damage = fmt::format("{}", fmt::join(why, "; "));
  return true;
}

bool GameData::KeepDamagedFile(const std::string& reason, bool readInPart) {
  writer_.Wait();
  auto now = engine::Engine::Get().wallClock().UtcNow();
  auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::string stamp = fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                  utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::filesystem::path folder = FilePath().parent_path();
  std::string base = dataFileName + ".pso." + stamp;
  std::filesystem::path target = folder / (base + ".damaged");
  for (int n = 1; std::filesystem::exists(target); ++n) target = folder / fmt::format("{}-{}.damaged", base, n);

  std::error_code ec;
  // A file read in part stays the save until the next write replaces it, so
  // a session that ends before that still finds it: copied, not moved.
  if (!readInPart) std::filesystem::rename(FilePath(), target, ec);
  if (readInPart || ec) {
    ec.clear();
    std::filesystem::copy_file(FilePath(), target, ec);
    if (ec) {
      engine::Log::Error(
          fmt::format("{}The save file {} ({}) nor kept aside ({}); it is left as it is "
                      "and this session will not save",
                      kTag, readInPart ? "was read only in part" : "cannot be read", reason, ec.message()));
      return false;
    }
  }
  if (readInPart)
    engine::Log::Error(
        fmt::format("{}The save file was read only in part ({}); it was kept as {} and the game goes "
                    "on with the rest",
                    kTag, reason, target.filename().string()));
  else
    engine::Log::Error(fmt::format("{}The save file cannot be read ({}); it was kept as {} and a new game starts", kTag,
                                   reason, target.filename().string()));
  return true;
}

void GameData::CreateNewGame() {
  auto fresh = std::make_unique<GameDataSO>();
  fresh->accountData.Init();
  fresh->equipmentData.Init();
  fresh->leagueData.Init();
  AddStartDinos(*fresh);
  const constants_tsv& c = TSV::Data().constants;
  fresh->accountData.soft = c.start_soft;
  fresh->accountData.hard = c.start_hard;
  MinigameData& m = fresh->minigameData;
  for (int* stock : {&m.subway_shield, &m.match_hammer, &m.match_pot, &m.match_torpedo, &m.match_randomize,
                     &m.orb_shield, &m.orb_timeslow, &m.orb_speed, &m.rise_shield, &m.rise_timeslow})
    *stock = c.start_minigame_powerups;

  // Live first: a write that fails must not cost the new game in memory.
  _gameData = std::move(fresh);
  isInitialized_ = true;
  WriteFile();
}

namespace {
constexpr int kStartDinoIDs[] = {0, 1, 2};
}  // namespace

void GameData::RefillDinoSlots(GameDataSO& record, const std::vector<size_t>& slots, std::vector<std::string>& why) {
  std::vector<DinoData>& dinos = record.dinoData;
  auto owned = [&dinos](int id) {
    for (const DinoData& d : dinos)
      if (d.ID == id) return true;
    return false;
  };
  // Ascending, so each slot lands where it was in the file: the slots before
  // it are in place by then.
  for (size_t slot : slots) {
    // The slot's own start dino when no other slot holds it; the dinos the
    // player still has never give up their ids.
    int id = -1;
    if (slot < std::size(kStartDinoIDs) && !owned(kStartDinoIDs[slot])) id = kStartDinoIDs[slot];
    for (int start : kStartDinoIDs)
      if (id < 0 && !owned(start)) id = start;
    const dino_tsv* row = id >= 0 ? TSV::Data().dinos.Find(id) : nullptr;
    if (!row) continue;  // every start dino is there: the slot was one too many
    dinos.insert(dinos.begin() + static_cast<std::ptrdiff_t>(std::min(slot, dinos.size())), DinoData(*row));
    why.push_back(fmt::format("dino slot {} unreadable, its new-game egg given (id {})", slot, id));
  }
}

void GameData::AddStartDinos(GameDataSO& record) {
  for (int id : kStartDinoIDs) {
    if (const dino_tsv* row = TSV::Data().dinos.Find(id))
      record.dinoData.emplace_back(*row);
    else
      engine::Log::Error(fmt::format("{}No dino row with id {}", kTag, id));
  }
}

bool GameData::WriteFile() {
  if (!_gameData || duplicate_ || writesBlocked_) return false;
  // The writer logs a failure; it also makes sure an older record still on
  // its way cannot land after this one.
  return writer_.WriteNow(FilePath(), Serialize(*_gameData));
}

/*
 * Holds the player's save record in memory and keeps it in one file. Awake claims the single
 * instance, then loads the file or builds a new game, and the static accessors work on that
 * owner's record. Changes reach the disk through InvokeSave, which gathers requests into one
 * delayed Save, and through direct writes on disable and pause. These writes all pass through
 * WriteFile, which refuses when there is no record, the component is a duplicate or writing is
 * blocked.
 */
#include "foundation/GameData.h"

#include <system_error>

#include <fmt/format.h>

#include "foundation/NrbfString.h"
#include "foundation/SingleInstance.h"
#include "foundation/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

engine::Ref<GameData> GameData::instance_;

namespace {

constexpr const char* kTag = "[GameData] ";

// Gives the reference-returning accessors something to refer to while no owner has a record.
// Changes made to it are never written; TryAccountData returns null in that case instead.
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

// The pointer leads into the vector, so do not keep it across AddDino, which may move the
// elements.
DinoData* GameData::GetDinoData(int dinoID) {
  for (auto& d : dinoData())
    if (d.ID == dinoID) return &d;
  return nullptr;
}

void GameData::AddDino(int dinoID) {
  const dino_tsv* row = TSV::GetDinoTSV(dinoID);
  if (!row) {
    engine::Log::Error(fmt::format("{}No dino row with id {}", kTag, dinoID));
    return;
  }
  // A repeated id would add a second entry, counted by GetOwnedDinoAmount but hidden from
  // GetDinoData, so test IsDinoOwned first.
  dinoData().emplace_back(*row);
}

bool GameData::IsDinoOwned(int dinoID) { return GetDinoData(dinoID) != nullptr; }
int GameData::GetOwnedDinoAmount() { return static_cast<int>(dinoData().size()); }

void GameData::InvokeSave() {
  GameData* owner = instance_.get();
  // While a save is pending, further requests are dropped. Nothing is lost, as Save writes the
  // record as it stands when the timer fires.
  if (!owner || owner->flag_invoke_save) return;
  owner->flag_invoke_save = true;
  owner->Invoke("Save", owner->invoke_save_timer, [owner] { owner->Save(); });
}

void GameData::ClearGameData() {
  std::error_code ec;
  std::filesystem::remove(FilePath(), ec);
  storage::PreferenceStore::DeleteAll();
  storage::PreferenceStore::Save();
  // Without a record WriteFile does nothing, so a later OnDisable or pending Save cannot bring the
  // deleted file back.
  if (GameData* owner = instance_.get()) owner->_gameData.reset();
  if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

void GameData::Save() {
  // Cleared before the write, so that even after a failed one the next InvokeSave can schedule
  // another.
  flag_invoke_save = false;
  WriteFile();
}

std::filesystem::path GameData::FilePath() { return storage::DataFolder::Path() / (dataFileName + ".pso"); }

std::string GameData::Serialize(const GameDataSO& record) { return nrbf::WriteString(jsonrec::ToJson(record)); }

bool GameData::Deserialize(std::string_view bytes, GameDataSO& record, std::string* error) {
  auto text = nrbf::ReadString(bytes, error);
  if (!text) return false;
  if (!jsonrec::FromJson(*text, record)) {
    if (error) *error = "the text is not a JSON object";
    return false;
  }
  return true;
}

void GameData::Awake() {
  engine::Time::SetTargetFrameRate(60);
  // A duplicate returns before loading, and its flag keeps it from writing over the owner's file.
  if (!foundation::ClaimSingleInstance(instance_, this, true)) {
    duplicate_ = true;
    return;
  }
  LoadOrCreate();
}

void GameData::OnDisable() {
  if (!duplicate_) WriteFile();
}

void GameData::OnApplicationPause(bool paused) {
  // The system may end a paused app without further notice, so this does not wait for the
  // InvokeSave timer.
  if (paused && !duplicate_) WriteFile();
}

void GameData::LoadOrCreate() {
  std::error_code ec;
  if (!std::filesystem::exists(FilePath(), ec)) {
    CreateNewGame();
    return;
  }
  std::string error;
  if (Load(&error)) {
    isInitialized_ = true;
    return;
  }
  // The file is there but unreadable: keep it aside and start a new game, so
  // the player can go on and nothing of the old file is lost.
  if (!KeepDamagedFile(error)) writesBlocked_ = true;
  // With writes blocked, the new game lives in memory only and the unreadable file stays
  // untouched.
  CreateNewGame();
}

bool GameData::Load(std::string* error) {
  auto bytes = storage::ReadFile(FilePath());
  if (!bytes) {
    *error = "the file cannot be opened";
    return false;
  }
  // Fills the record in place, so _gameData must already point to one. After a failure
  // LoadOrCreate replaces it with a fresh record.
  return Deserialize(*bytes, *_gameData, error);
}

bool GameData::KeepDamagedFile(const std::string& reason) {
  auto now = engine::Engine::Get().wallClock().UtcNow();
  auto seconds = std::chrono::floor<std::chrono::seconds>(now);
  std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. Fixed widths let the names
  // sort by time.
  std::string stamp = fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                  utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::filesystem::path folder = FilePath().parent_path();
  std::string base = dataFileName + ".pso." + stamp;
  std::filesystem::path target = folder / (base + ".damaged");
  // A second damaged file within the same second gets -1, then -2, because a rename could replace
  // the earlier one.
  for (int n = 1; std::filesystem::exists(target); ++n) target = folder / fmt::format("{}-{}.damaged", base, n);

  std::error_code ec;
  std::filesystem::rename(FilePath(), target, ec);
  if (ec) {
    // If renaming fails, a copy will do: the original stays in place and the new game may then
    // overwrite it.
    std::filesystem::copy_file(FilePath(), target, ec);
    if (ec) {
      engine::Log::Error(fmt::format("{}The save file cannot be read ({}) nor kept aside ({}); it is left as it is "
                                     "and this session will not save",
                                     kTag, reason, ec.message()));
      return false;
    }
  }
  engine::Log::Error(fmt::format("{}The save file cannot be read ({}); it was kept as {} and a new game starts", kTag,
                                 reason, target.filename().string()));
  return true;
}

void GameData::CreateNewGame() {
  auto fresh = std::make_unique<GameDataSO>();
  fresh->accountData.Init();
  fresh->equipmentData.Init();
  fresh->leagueData.Init();
  // A missing row is logged and skipped, so the game starts with fewer dinos instead of failing.
  for (int id : {0, 1, 2}) {
    if (const dino_tsv* row = TSV::GetDinoTSV(id))
      fresh->dinoData.emplace_back(*row);
    else
      engine::Log::Error(fmt::format("{}No dino row with id {}", kTag, id));
  }
  const constants_tsv& c = TSV::constants();
  fresh->accountData.soft = c.start_soft;
  fresh->accountData.hard = c.start_hard;
  MinigameData& m = fresh->minigameData;
  // The listed stocks all get the same starting amount. A stock added to MinigameData must be
  // added here too, or it keeps its default.
  for (int* stock : {&m.subway_shield, &m.match_hammer, &m.match_pot, &m.match_torpedo, &m.match_randomize,
                     &m.orb_shield, &m.orb_timeslow, &m.orb_speed, &m.rise_shield, &m.rise_timeslow})
    *stock = c.start_minigame_powerups;

  // Live first: a write that fails must not cost the new game in memory.
  _gameData = std::move(fresh);
  isInitialized_ = true;
  WriteFile();
}

bool GameData::WriteFile() {
  if (!_gameData || duplicate_ || writesBlocked_) return false;
  std::string error;
  if (!storage::WriteFileAtomic(FilePath(), Serialize(*_gameData), &error)) {
    engine::Log::Error(fmt::format("{}The save file cannot be written: {}", kTag, error));
    return false;
  }
  return true;
}

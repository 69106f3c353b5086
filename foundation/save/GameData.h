#pragma once
// The save owner: holds the one live save record and writes it to
// game_data.pso in the data folder (one MS-NRBF string holding the record's
// JSON). Everyone else reads and changes the record in memory through the
// static accessors below.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/save/GameDataSO.h"
#include "foundation/save/GameDataWriter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameData : public engine::Component {
 public:
  static inline const std::string dataFileName = "game_data";

  static GameData* Instance() { return instance_.get(); }

  // The live record and its parts. Before the save owner has woken they
  // answer an empty record that nothing saves.
  static GameDataSO& gameData();
  static AccountData& accountData();
  static std::vector<DinoData>& dinoData();
  static EquipmentData& equipmentData();
  static MinigameData& minigameData();
  static LeagueData& leagueData();
  // The account part, or nullptr while no record is live.
  static AccountData* TryAccountData();

  static DinoData* GetDinoData(int dinoID);
  // Appends a new egg built from the first dino row with that id; nothing
  // when the table has no such row.
  static void AddDino(int dinoID);
  static bool IsDinoOwned(int dinoID);
  static int GetOwnedDinoAmount();

  // One write `invoke_save_timer` seconds (scaled time) after the first
  // request; requests while one is pending are ignored. The record is
  // serialised on the main thread then and written by the background writer.
  static void InvokeSave();
  // Deletes the save file and every preference, drops the record and quits.
  // A queued background write is dropped and one in progress is waited for,
  // so the file stays deleted.
  static void ClearGameData();

  // Writes now (done when it returns) and clears the pending early save.
  void Save();
  bool IsInitialized() const { return isInitialized_; }

  // Where the save file lives: the data folder + "/game_data.pso".
  static std::filesystem::path FilePath();
  // The bytes of the save file for a record.
  static std::string Serialize(const GameDataSO& record);
  // Reads save-file bytes into `record` (members missing from the file keep
  // their values; a bad list element is dropped, a bad slot emptied). False,
  // with the reason in *error, when the bytes are not a readable save. The
  // number of members and elements skipped for their type goes to *skipped.
  // The positions of dino list elements that could not be read at all (not
  // records) go to *unreadableDinoSlots, in order.
  static bool Deserialize(std::string_view bytes, GameDataSO& record, std::string* error = nullptr,
                          int* skipped = nullptr, std::vector<size_t>* unreadableDinoSlots = nullptr);

  // The background writer (tests wait on it).
  GameDataWriter& writer() { return writer_; }

  std::unique_ptr<GameDataSO> _gameData = std::make_unique<GameDataSO>();
  bool flag_invoke_save = false;
  float invoke_save_timer = 3.0f;

  void Awake() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void LoadOrCreate();
  // False when the file cannot be read at all. A file read only in part (a
  // member skipped for its type, no dinos left) loads, with *damage saying why.
  bool Load(std::string* error, std::string* damage);
  void CreateNewGame();
  // The new game's three eggs, appended to `record`.
  static void AddStartDinos(GameDataSO& record);
  // Puts the new-game egg of each unreadable slot back in its place, so the
  // list keeps its three dinos; what it gave goes to *why.
  static void RefillDinoSlots(GameDataSO& record, const std::vector<size_t>& slots, std::vector<std::string>& why);
  // Keeps the save file's bytes aside as game_data.pso.<stamp>.damaged before
  // anything is written over them: moved away when the file cannot be read
  // (a new game follows), copied when it was read in part (the rest goes
  // on). False when they could not be kept.
  bool KeepDamagedFile(const std::string& reason, bool readInPart);
  // Writes the record now, on this thread, without touching the pending
  // early save.
  bool WriteFile();
  // The scheduled early save: serialised here, written in the background.
  void SaveInBackground();

  static engine::Ref<GameData> instance_;
  bool duplicate_ = false;
  bool isInitialized_ = false;
  bool writesBlocked_ = false;
  GameDataWriter writer_;
};

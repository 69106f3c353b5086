#pragma once
// The save owner: holds the one live save record and writes it to
// game_data.pso in the data folder (one MS-NRBF string holding the record's
// JSON). Everyone else reads and changes the record in memory through the
// static accessors below.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameDataSO.h"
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
  // request; requests while one is pending are ignored.
  static void InvokeSave();
  // Deletes the save file and every preference, drops the record and quits.
  static void ClearGameData();

  // Writes now and clears the pending early save.
  void Save();
  bool IsInitialized() const { return isInitialized_; }

  // Where the save file lives: the data folder + "/game_data.pso".
  static std::filesystem::path FilePath();
  // The bytes of the save file for a record.
  static std::string Serialize(const GameDataSO& record);
  // Reads save-file bytes into `record` (members missing from the file keep
  // their values). False, with the reason in *error, when the bytes are not a
  // readable save.
  static bool Deserialize(std::string_view bytes, GameDataSO& record, std::string* error = nullptr);

  std::unique_ptr<GameDataSO> _gameData = std::make_unique<GameDataSO>();
  bool flag_invoke_save = false;
  float invoke_save_timer = 3.0f;

  void Awake() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void LoadOrCreate();
  bool Load(std::string* error);
  void CreateNewGame();
  // Moves an unreadable save out of the way so the new game never writes
  // over it; false when it could not be moved.
  bool KeepDamagedFile(const std::string& reason);
  // Writes the record without touching the pending early save.
  bool WriteFile();

  static engine::Ref<GameData> instance_;
  bool duplicate_ = false;
  bool isInitialized_ = false;
  bool writesBlocked_ = false;
};

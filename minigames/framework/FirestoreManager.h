#pragma once
// The one service that talks to the cloud collection "users": it connects at
// start-up (installing and fetching the remote configuration in the same
// step), creates the local player's record on the very first start-up,
// uploads it on the home return and on pause, and answers matchmaking.
//
// Writes to the local record need the token the backend issued when it was
// created. A device whose token is missing or refused (a reinstall, a lost
// reply, a record someone else created under its id) registers again under a
// new install id and goes on, so every upload still lands in a record.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Manager.h"
#include "foundation/tables/GameEnums.h"
#include "minigames/framework/FirestoreKeys.h"
#include "minigames/framework/FirestoreUser.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/engine/Event.h"

class FirestoreManager : public Manager<FirestoreManager> {
 public:
  using UserCallback = std::function<void(std::shared_ptr<FirestoreUser>)>;

  std::string LogTag() const override { return "[FirestoreManager] "; }

  std::string LocalUserID;
  bool ConnectedToFirestore = false;
  std::string minigame_bots_filename = "pet_1.0v1_minigame_bots";

  static inline engine::Event<> onStartConnecting;
  static inline engine::Event<> onConnectSuccess;
  static inline engine::Event<> onConnectFail;

  void Init() override;
  void TryToConnectToFirebase();
  void TryToUpdateLocalUser(bool includeUserData, bool includeDinoData, bool includeMinigameData);
  // Exactly one callback per call: null at once when unconnected; otherwise
  // later, on the main thread, with the record or null.
  void TryToGetUserForMatchmaking(MinigameType minigameType, int elo_min, int elo_max, UserCallback callback);
  // The callback runs only for a record that exists and reads.
  void TryToGetUser(const std::string& userID, UserCallback callback);
  // Maintenance: writes the bot list into the collection with the token in
  // PET_CLOUD_MAINTENANCE_TOKEN; the backend refuses it without one.
  void TryToUpdateBots();
  nlohmann::ordered_json GetLocalUserData(bool includeUserData, bool includeDinoData, bool includeMinigameData) const;

  void OnApplicationPause(bool paused) override;

  // The client in use (the shared one unless a test points it elsewhere).
  cloud::CloudDatabase* database = &cloud::CloudDatabase::Default();
  const std::string& writeToken() const { return token_; }

 private:
  void ConnectToFirebase();
  void TryToAddLocalUserToFirestore();
  void FetchRemoteConfigAsync();
  void FetchRemoteCallback(bool succeeded);
  void TryToAddBot(FirestoreUser bot);
  void CreateLocalUser(const std::string& id);
  void RegisterAgain();
  void LogNotConnected() const;
  void LogException(const cloud::Reply& reply) const;

  std::string token_;
  bool creating_ = false;
  bool firstStartUp_ = false;
  int registrations_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~FirestoreManager() override { *alive_ = false; }
};

namespace minigames {
// Adds the manager to the boot objects and fills the start-up's cloud step.
void InstallFirestore();
}  // namespace minigames

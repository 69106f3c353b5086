/*
 * Keeps the player's cloud record in step with the save and finds opponents for matchmaking. Init
 * loads the identity and starts connecting; once connected, the first launch creates the record
 * and the remote config is fetched. Later uploads read the record first, then update it, create it
 * or register under a new id. LocalUserID, token_ and creating_ are shared by these replies, which
 * arrive later, so callbacks carry the id they were sent for and a weak alive_ pointer to detect a
 * destroyed manager.
 */
#include "minigames/framework/FirestoreManager.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "foundation/AccountManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "foundation/save/GameData.h"
#include "home/shell/HomeHooks.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/cloud/CloudIdentity.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/Resources.h"

namespace {
const std::string kUsers = FirestoreKeys::USER_COLLECTION;
// A device that keeps losing its registration stops trying for this run.
constexpr int kMaxRegistrations = 3;

// The time is UTC, from gmtime_r. The format yields 19 characters for a four-digit year, which
// fits the buffer with its terminator.
std::string NowText() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}
}  // namespace

void FirestoreManager::LogNotConnected() const { Log("Not connected to firestore"); }

// Prefers the reply's own error text and falls back to the name of its status.
void FirestoreManager::LogException(const cloud::Reply& reply) const {
  Log("Received Exception: " + (reply.error.empty() ? std::string(cloud::StatusName(reply.status)) : reply.error));
}

void FirestoreManager::Init() {
  // The launch is counted at the end of the start-up, which may well be over
  // before the connection is: whether this is the first one is decided now.
  firstStartUp_ = !PlayerSettings::AppHasLanuchedFirstTime();
  // The id and token must be set before connecting, because the connection's callback uses both.
  // Without a saved identity the id comes from the device and no token is loaded.
  if (auto identity = cloud::CloudIdentity::Load()) {
    LocalUserID = identity->installId;
    token_ = identity->token;
  } else {
    LocalUserID = cloud::DeviceUniqueIdentifier();
  }
  TryToConnectToFirebase();
  // Means that connecting has begun, not that it succeeded; uploads test ConnectedToFirestore
  // separately.
  IsInitialized = true;
}

void FirestoreManager::TryToConnectToFirebase() {
  onStartConnecting.Raise();
  // The callback may run after this manager is destroyed. It holds only a weak pointer, and checks
  // it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  database->CheckDependencies([this, alive](bool available, std::string status) {
    if (alive.expired()) return;
    if (!available) {
      LogError("Could not resolve all dependencies: " + status);
      onConnectFail.Raise();
      return;
    }
    // The order matters: this sets ConnectedToFirestore, without which the next call returns at
    // once, and installs the config defaults before the fetch begins.
    ConnectToFirebase();
    TryToAddLocalUserToFirestore();
    FetchRemoteConfigAsync();
  });
}

void FirestoreManager::ConnectToFirebase() {
  auto& remote = services::RemoteConfigClient::Get();
  remote.SetDefaults(RemoteConfig::DefaultValues());
  Log("RemoteConfig configured and ready!");
  Log("Connected to firestore");
  // Set before the event is raised, so listeners that start a request straight away are not turned
  // down.
  ConnectedToFirestore = true;
  onConnectSuccess.Raise();
}

void FirestoreManager::FetchRemoteConfigAsync() {
  Log("Fetching data...");
  std::weak_ptr<bool> alive = alive_;
  services::RemoteConfigClient::Get().Fetch([this, alive](bool ok) {
    if (!alive.expired()) FetchRemoteCallback(ok);
  });
}

// Fetched values are activated only after a successful fetch; a failure returns without changing
// the active ones.
void FirestoreManager::FetchRemoteCallback(bool succeeded) {
  // The client reports success or a fault; it never cancels, throttles or
  // leaves a fetch pending.
  if (!succeeded) {
    Log("Fetch encountered an error.");
    engine::Log::Info("Fetch failed for unknown reason");
    return;
  }
  Log("Fetch completed successfully!");
  services::RemoteConfigClient::Get().Activate();
  Log(fmt::format("Remote data loaded and ready (last fetch time {0}).", NowText()));
}

// Each flag adds one section, and a section not asked for leaves its keys out altogether. Values
// are read from the live save at the time of the call.
nlohmann::ordered_json FirestoreManager::GetLocalUserData(bool includeUserData, bool includeDinoData,
                                                          bool includeMinigameData) const {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  if (includeUserData) {
    map[FirestoreKeys::USER_ID] = LocalUserID;
    map[FirestoreKeys::USER_NICK] = cloud::FitName(AccountManager::playerName());
  }
  if (includeMinigameData) {
    const LeagueData& league = GameData::leagueData();
    const MinigameData& minigame = GameData::minigameData();
    map[FirestoreKeys::USER_MINIGAME_SUBWAY_ELO] = league.subwayLeague.ELO;
    map[FirestoreKeys::USER_MINIGAME_MATCH_ELO] = league.matchLeague.ELO;
    map[FirestoreKeys::USER_MINIGAME_ORB_ELO] = league.orbLeague.ELO;
    map[FirestoreKeys::USER_MINIGAME_RISE_ELO] = league.riseLeague.ELO;
    map[FirestoreKeys::USER_MINIGAME_BATTLE_ELO] = league.battleLeague.ELO;
    map[FirestoreKeys::USER_MINIGAME_SUBWAY_SCORE] = minigame.subway_highscore;
    map[FirestoreKeys::USER_MINIGAME_MATCH_SCORE] = minigame.match_highscore;
    map[FirestoreKeys::USER_MINIGAME_ORB_SCORE] = minigame.orb_highscore;
    map[FirestoreKeys::USER_MINIGAME_RISE_SCORE] = minigame.rise_highscore;
  }
  if (includeDinoData) {
    // With dinos requested but no DinoManager, the record gets an empty list and not a missing
    // key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The lists go out as whole slot lists of known ids, so that a save with
    // an odd list (an older version's, a hand edit) still uploads.
    const cloud::RecordRules rules = FirestoreUser::Rules();
    if (DinoManager* dinos = DinoManager::Instance()) {
      for (Dedu* dedu : dinos->dinoList()) {
        if (!dedu) continue;
        const DinoData& data = dedu->data();
        nlohmann::ordered_json dino = nlohmann::ordered_json::object();
        dino[FirestoreKeys::DINO_ID] = dedu->ID();
        dino[FirestoreKeys::DINO_NAME] = cloud::FitName(dedu->dinoName());
        dino[FirestoreKeys::DINO_LEVEL] = dedu->level();
        dino[FirestoreKeys::DINO_ITEMS] = cloud::FitSlots(data.equippedItems, cloud::kDinoItemSlots, rules.itemIds);
        dino[FirestoreKeys::DINO_BATTLE_ITEMS] =
            cloud::FitSlots(data.equippedBattleItems, cloud::kDinoBattleItemSlots, rules.itemIds);
        dino[FirestoreKeys::DINO_GEARSCORE] = jsonrec::detail::FloatAsDouble(dedu->gearscore());
        dino[FirestoreKeys::DINO_EMOTES] = cloud::FitSlots(data.equippedEmotes, cloud::kDinoEmoteSlots, rules.emoteIds);
        list.push_back(std::move(dino));
      }
    }
    map[FirestoreKeys::USER_DINO_LIST] = std::move(list);
  }
  return map;
}

// Acts only on the first launch, using the answer Init stored. It looks the id up before creating,
// so an existing record is not written over from here.
void FirestoreManager::TryToAddLocalUserToFirestore() {
  if (!ConnectedToFirestore) return LogNotConnected();
  if (!firstStartUp_) return;
  Log("Adding local user to firestore...");
  // Raised before the request, so an upload that finds no record meanwhile does not start a second
  // creation.
  creating_ = true;
  std::weak_ptr<bool> alive = alive_;
  std::string id = LocalUserID;
  database->Get(kUsers, id, [this, alive, id](cloud::Reply reply, std::optional<cloud::Found>) {
    if (alive.expired()) return;
    if (reply.status == cloud::Status::NotFound) {
      Log("User not found - creating...");
      return CreateLocalUser(id);
    }
    // Must be cleared before RegisterAgain, which returns at once while a creation is running.
    creating_ = false;
    if (!reply.ok()) return LogException(reply);
    Log("Can't create user - exist | " + id);
    // A record under our id that we hold no token for is someone else's
    // (or ours from before a reinstall): ours becomes a new one.
    if (token_.empty()) RegisterAgain();
  });
}

// Writes a complete record under the given id and keeps the token that comes back, which later
// updates have to present.
void FirestoreManager::CreateLocalUser(const std::string& id) {
  creating_ = true;
  // Set before GetLocalUserData runs, because the record contains this id.
  LocalUserID = id;
  std::weak_ptr<bool> alive = alive_;
  database->Set(kUsers, id, GetLocalUserData(true, true, true), {},
                [this, alive, id](cloud::Reply reply, std::string newToken) {
                  if (alive.expired()) return;
                  creating_ = false;
                  if (reply.ok() && !newToken.empty()) {
                    token_ = std::move(newToken);
                    // A failed save is only logged: token_ is already set, so this run can go on
                    // updating the record.
                    if (!cloud::CloudIdentity{id, token_}.Save()) LogError("The cloud identity could not be kept");
                    Log("User created");
                    return;
                  }
                  // Created by someone else first: ours gets an id of its own.
                  if (reply.status == cloud::Status::Refused) return RegisterAgain();
                  LogException(reply);
                });
}

// Gives up the current id and creates the record under a new one. The counter is never reset here:
// calls one to three register, and the fourth logs an error and stops. A call made during a
// creation returns before it is counted.
void FirestoreManager::RegisterAgain() {
  if (creating_) return;
  if (++registrations_ > kMaxRegistrations) {
    LogError("Registering again failed too often; the record stays as it is for this run");
    return;
  }
  std::string id = cloud::NewInstallId(cloud::DeviceUniqueIdentifier());
  Log("Registering again as " + id);
  // The old token belonged to the id being left.
  token_.clear();
  CreateLocalUser(id);
}

// Reads the record first to choose between creating and updating. The flags apply to an update
// only; a missing record is created with all its sections.
void FirestoreManager::TryToUpdateLocalUser(bool includeUserData, bool includeDinoData, bool includeMinigameData) {
  if (!ConnectedToFirestore) return LogNotConnected();
  Log("Updating user...");
  std::weak_ptr<bool> alive = alive_;
  // A copy, because LocalUserID can change before the reply arrives; the later comparisons detect
  // that.
  std::string id = LocalUserID;
  database->Get(kUsers, id,
                [this, alive, id, includeUserData, includeDinoData, includeMinigameData](cloud::Reply reply,
                                                                                         std::optional<cloud::Found>) {
                  if (alive.expired()) return;
                  if (reply.status == cloud::Status::NotFound) {
                    Log("User not found | " + id);
                    // The first start-up's creation may still be on its way.
                    if (!creating_ && id == LocalUserID) CreateLocalUser(id);
                    return;
                  }
                  if (!reply.ok()) return LogException(reply);
                  Log("User found");
                  if (id != LocalUserID) return;  // registered again meanwhile: that write carries it all
                  if (token_.empty()) return RegisterAgain();
                  // The data is gathered here and not when the upload was requested, so changes
                  // made while waiting for the read are included.
                  database->Update(kUsers, id, GetLocalUserData(includeUserData, includeDinoData, includeMinigameData),
                                   token_, [this, alive, id](cloud::Reply r) {
                                     if (alive.expired()) return;
                                     if (r.ok()) return Log("User updated");
                                     // A refusal starts a new registration only for the current
                                     // id; one for an earlier id is just logged.
                                     if (r.status == cloud::Status::Refused && id == LocalUserID)
                                       return RegisterAgain();
                                     if (r.status == cloud::Status::NotFound) return Log("User not found | " + id);
                                     LogException(r);
                                   });
                });
}

// The callback is called once for each reply, with null for no connection, no match, an error or
// an unreadable record, so a caller waiting for an opponent can move on.
void FirestoreManager::TryToGetUserForMatchmaking(MinigameType minigameType, int elo_min, int elo_max,
                                                  UserCallback callback) {
  if (!ConnectedToFirestore) {
    LogNotConnected();
    if (callback) callback(nullptr);
    return;
  }
  Log("Searching for opponent...");
  std::weak_ptr<bool> alive = alive_;
  // A battle opponent needs a full team, any other minigame a single dino; a record with fewer is
  // meant to fail parsing.
  int minDinos = minigameType == MinigameType::BATTLE ? cloud::kBattleTeamSize : 1;
  database->RangeQuery(
      kUsers, FirestoreKeys::GetMinigameELOKey(minigameType), elo_min, elo_max, LocalUserID, token_,
      [this, alive, minDinos, callback = std::move(callback)](cloud::Reply reply, std::optional<cloud::Found> found) {
        // Unlike the other requests, this one does not stop when the manager is gone: the caller
        // still gets its answer, and only the logging is skipped.
        bool live = !alive.expired();
        // A successful reply without a document counts as no opponent, which also makes it fine to
        // read found further down.
        if (reply.status == cloud::Status::NotFound || (reply.ok() && !found)) {
          if (live) Log("Opponent not found!");
          if (callback) callback(nullptr);
          return;
        }
        if (!reply.ok()) {
          if (live) Log(reply.error.empty() ? cloud::StatusName(reply.status) : reply.error);
          if (callback) callback(nullptr);
          return;
        }
        auto user = std::make_shared<FirestoreUser>();
        std::string why;
        if (!FirestoreUser::FromDocument(found->document, *user, &why, minDinos)) {
          if (live) LogError(fmt::format("User parsing failed | {0}", why));
          if (callback) callback(nullptr);
          return;
        }
        // A record that lacks its own id takes the one it is stored under.
        if (user->user_id.empty()) user->user_id = found->id;
        // Copied before the callback, which shares the user object and may change it.
        std::string shown = user->user_id;
        if (callback) callback(user);
        if (live) Log("Opponent found | " + shown);
      });
}

// The callback runs only with a parsed user. Failures are logged without calling it, unlike in
// matchmaking, so callers must not wait on it.
void FirestoreManager::TryToGetUser(const std::string& userID, UserCallback callback) {
  if (!ConnectedToFirestore) return LogNotConnected();
  Log("Searching for user... | " + userID);
  std::weak_ptr<bool> alive = alive_;
  database->Get(
      kUsers, userID,
      [this, alive, userID, callback = std::move(callback)](cloud::Reply reply, std::optional<cloud::Found> found) {
        if (alive.expired()) return;
        if (reply.status == cloud::Status::NotFound) return Log("User not found | " + userID);
        if (!reply.ok()) return LogException(reply);
        Log("User found");
        auto user = std::make_shared<FirestoreUser>();
        std::string why;
        if (!FirestoreUser::FromDocument(found->document, *user, &why))
          return LogError(fmt::format("User parsing failed | {0}", why));
        if (callback) callback(user);
      });
}

// Each parsed bot is moved into its own request, so one that fails does not hold up the rest.
void FirestoreManager::TryToUpdateBots() {
  auto text = storage::Resources::LoadText("Content/JSON/" + minigame_bots_filename);
  if (!text) return LogError("The bot list could not be read");
  for (FirestoreUser& bot : MinigameBots::Parse(*text)) TryToAddBot(std::move(bot));
}

// Creates the bot's record or updates the existing one, decided by a read first, as for the
// player's own.
void FirestoreManager::TryToAddBot(FirestoreUser bot) {
  if (!ConnectedToFirestore) return LogNotConnected();
  // The prefix goes in before the bot is serialised, so the stored user_id and the record's key
  // agree: "bot1" becomes "_bot1" in both.
  bot.user_id = "_" + bot.user_id;
  nlohmann::ordered_json map = jsonrec::ToValue(bot);
  std::string id = bot.user_id;
  Log("Handling " + id + "...");
  std::string token;
  // An unset or empty variable leaves the token empty, and the requests are still sent.
  if (const char* t = std::getenv("PET_CLOUD_MAINTENANCE_TOKEN"); t && *t) token = t;
  std::weak_ptr<bool> alive = alive_;
  database->Get(kUsers, id, [this, alive, id, map, token](cloud::Reply reply, std::optional<cloud::Found>) {
    if (alive.expired()) return;
    // Builds the final callback for both writes. The trailing auto&&... absorbs the new token that
    // Set passes and Update does not. The line is kept as a bare pointer, so pass string literals
    // only.
    auto done = [this, alive](const char* line) {
      return [this, alive, line](cloud::Reply r, auto&&...) {
        if (alive.expired()) return;
        if (r.ok()) return Log(line);
        LogException(r);
      };
    };
    if (reply.status == cloud::Status::NotFound) {
      Log("Bot \"" + id + "\" not found | Creating...");
      return database->Set(kUsers, id, map, token, done("Bot created"));
    }
    if (!reply.ok()) return LogException(reply);
    Log("Bot \"" + id + "\" found | Updating...");
    database->Update(kUsers, id, map, token, done("Bot updated"));
  });
}

// Uploads everything when the app goes to the background; resuming does nothing. Before Init there
// is no id to upload under.
void FirestoreManager::OnApplicationPause(bool paused) {
  if (paused && IsInitialized) TryToUpdateLocalUser(true, true, true);
}

namespace minigames {

// Connects the manager to the program through hooks: a boot step creates the object, a start-up
// step calls Init, and the home screen asks for uploads. The hooks look the instance up each time
// they run and do nothing when there is none, so they can be installed before the manager exists.
void InstallFirestore() {
  foundation::AddBootObjects([] {
    MinigameBots::Reset();
    engine::SceneObject::Create("FirestoreManager")->AddComponent<FirestoreManager>();
  });
  foundation::Startup().initFirestore = [] {
    if (FirestoreManager* m = FirestoreManager::Instance()) m->Init();
  };
  // The home's return from a minigame uploads the player's record.
  home::Hooks().tryToUpdateLocalUser = [](bool user, bool dinos, bool minigames) {
    if (FirestoreManager* m = FirestoreManager::Instance()) m->TryToUpdateLocalUser(user, dinos, minigames);
  };
}

}  // namespace minigames

#include "foundation/boot/LoaderController.h"

#include <clocale>
#include <locale>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/AccountManager.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/StartupHooks.h"
#include "foundation/StorageCloud.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "platform/services/GamesService.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

using engine::NextFrame;

namespace {

template <class F>
void Call(const F& slot) {
  if (slot) slot();
}

// C#-style text of an optional flag: "True", "False", or nothing when unset.
const char* OptionalFlag(bool has, bool value) { return has ? (value ? "True" : "False") : ""; }

}  // namespace

void LoaderController::Log(std::string_view message) const {
  if (DebugMode) engine::Log::Info(std::string(Tag) + std::string(message));
}

void LoaderController::LoadingProgress(float value) {
  barTween_.Kill();
  ui::Image* bar = loadingBar.get();
  if (!bar) return;
  barTween_ = tween::FillAmount(*bar, value, kBarSeconds).SetEase(tween::Ease::Linear);
}

void LoaderController::Start() { StartRoutine("Start", Run()); }

void LoaderController::OnDisable() { barTween_.Kill(); }

void LoaderController::SetAppLanguage() {
  auto& hooks = foundation::Startup();
  if (!PlayerSettings::AppHasLanuchedFirstTime()) {
    std::string name = hooks.deviceLanguage ? hooks.deviceLanguage() : std::string("English");
    Log("Application system language: " + name);
    PlayerSettings::SetChosenLanguage(Helper::GetLanguageShort(name));
  }
  if (hooks.switchLanguage) hooks.switchLanguage(PlayerSettings::GetChosenLanguage());
}

engine::Routine LoaderController::NewAppVersion() {
  auto& hooks = foundation::Startup();
  // The client's stall and total limits end a host that never answers or
  // never finishes; that counts as a failed request and the start-up goes on.
  auto request = StorageCloud::Fetch(StorageCloud::newAppVersionURL());
  while (!request->isDone()) co_await NextFrame{};
  if (request->result() != net::WebResult::Success) co_return;
  auto parsed = jsonrec::ParseValue(request->text());
  if (!parsed || !parsed->is_object()) co_return;
  const nlohmann::json& body = *parsed;
  auto it = body.find("show_popup");
  if (it == body.end() || !it->is_boolean() || !it->get<bool>()) co_return;
  if (!hooks.showNewAppVersionPopup) co_return;
  hooks.showNewAppVersionPopup(request->text());
  while (hooks.isPopupActive && hooks.isPopupActive()) co_await NextFrame{};
}

engine::Routine LoaderController::ValidateAge() {
  auto& hooks = foundation::Startup();
  int age = hooks.privacyAge ? hooks.privacyAge() : 0;
  if (age != 0 || !hooks.privacyAge) {
    Log(fmt::format(" User Age: {0}", age));
    co_return;
  }
  engine::Ref<engine::SceneObject> window(engine::Instantiate(TSV::Data().templates.agePopup));
  if (window) {
    while (window && window->activeSelf()) co_await NextFrame{};
    if (window) engine::Destroy(window.get());
  }
  Log(fmt::format(" User Age: {0}", hooks.privacyAge()));
}

engine::Routine LoaderController::InitAds() {
  auto& hooks = foundation::Startup();
  int age = hooks.privacyAge ? hooks.privacyAge() : 0;
  bool adTargeting = hooks.privacyAdTargeting ? hooks.privacyAdTargeting() : false;
  int ageOfConsent = hooks.privacyAgeOfConsent ? hooks.privacyAgeOfConsent() : 0;
  // The age and the under-age flag always go out: without them a young
  // player, or one who declined targeting, would get the networks' defaults.
  // A declined targeting travels as its own flag.
  foundation::AdTargeting targeting;
  targeting.UserAge = age;
  targeting.hasIsUnderAgeOfConsent = true;
  targeting.IsUnderAgeOfConsent = age < ageOfConsent;
  targeting.hasTagForChildDirectedTreatment = false;
  targeting.HasAdTargetingConsent = adTargeting;
  if (hooks.updateRemoteSettingsForAds) {
    engine::Routine refresh = hooks.updateRemoteSettingsForAds();
    co_await refresh;
  }
  Log(fmt::format("Initializing ADSystem. Age: {0} | IsUnderAgeOfConsent: {1}", targeting.UserAge,
                  OptionalFlag(targeting.hasIsUnderAgeOfConsent, targeting.IsUnderAgeOfConsent)));
  if (hooks.initializeAds) {
    engine::Routine init = hooks.initializeAds(targeting);
    co_await init;
  }
}

void LoaderController::StartLoadMainMenu() {
  _sceneLoadOp = SceneManagerHelper::LoadMainMenuAsync();
  if (_sceneLoadOp) _sceneLoadOp->allowSceneActivation = true;
}

void LoaderController::InitGPGS() {
  auto& games = services::GamesService::Get();
  games.Initialize(services::GamesServiceConfig{});
  games.SetDebugLogEnabled(false);
  games.Activate();
}

bool LoaderController::IsConnected() const {
  auto& hooks = foundation::Startup();
  return hooks.isConnected ? hooks.isConnected() : net::Connectivity::IsOnline();
}

engine::Routine LoaderController::Run() {
  auto& hooks = foundation::Startup();

  // 1. Screen, culture, input and language; the network-state manager.
  ui::Screen::SetSleepTimeout(ui::SleepTimeout::NeverSleep);
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  ui::Input::multiTouchEnabled = false;
  SetAppLanguage();
  Log("Start");
  Log("NetworkStateManager");
  Call(hooks.networkStateInit);

  // 2. Nothing goes on without a connection, however long that takes.
  while (!IsConnected()) co_await NextFrame{};
  // The files later steps wait for go out now, together; each step then
  // finds its answer arrived or on its way.
  StorageCloud::PrefetchStartupFiles();
  LoadingProgress(0.1f);
  // Timers, seasons and need catch-up all read the game clock: wait for its
  // first reading (a reply, or the device clock once the request failed).
  while (!ServerTime::HasFirstReading()) co_await NextFrame{};

  // 3. to 5. Awaited routines are held in locals: g++ 12 mishandles
  // temporaries that live across a suspension.
  {
    engine::Routine step = NewAppVersion();
    co_await step;
  }
  Log("Age tagging");
  {
    engine::Routine step = ValidateAge();
    co_await step;
  }
  Log("Ads");
  {
    engine::Routine step = InitAds();
    co_await step;
  }

  // 6. Attribution to leagues.
  LoadingProgress(0.3f);
  Log("AppsFlyerManager");
  Call(hooks.initAttribution);
  Log("Facebook");
  Call(hooks.initSocialLogin);
  LoadingProgress(0.4f);
  if (AccountManager* account = AccountManager::Instance()) account->Init();
  Call(hooks.initEquipment);
  if (hooks.initLeagues) {
    engine::Routine step = hooks.initLeagues();
    co_await step;
  }

  // 7. Dinos to season pass.
  Call(hooks.initDinos);
  Call(hooks.initShop);
  Call(hooks.initAdManager);
  Call(hooks.initFirestore);
  if (hooks.initSeasonPass) {
    engine::Routine step = hooks.initSeasonPass();
    co_await step;
  }

  // 8. Daily tasks.
  if (hooks.initDailyTasks) {
    engine::Routine step = hooks.initDailyTasks();
    co_await step;
  }

  // 9. Active dino to sound, then the entry counter.
  Call(hooks.initActiveHero);
  Call(hooks.initAchievements);
  LoadingProgress(0.6f);
  Log("Rater");
  if (hooks.initRater)
    hooks.initRater();
  else
    GameSessionInfo::AddSession();  // the rater's own step counts the session once it exists
  Log("Notifications");
  Call(hooks.initNotifications);
  Log("Analytics");
  Call(hooks.initAnalytics);
  LoadingProgress(0.8f);
  Log("ContentLimitingSystemManager");
  ContentLimitingSystem::Init();
  Call(hooks.initContentLock);
  Log("AudioManager");
  Call(hooks.initAudio);
  Log("Entry Ad");
  Call(hooks.addAdEntryCount);
  while (hooks.shouldWaitForEntryAd && hooks.shouldWaitForEntryAd()) co_await NextFrame{};

  // 10. Home scene, launch counter, games service.
  LoadingProgress(0.9f);
  StartLoadMainMenu();
  LoadingProgress(1.0f);
  PlayerSettings::AppLanuched();
  InitGPGS();
  co_await NextFrame{};

  // 11. Sign-in. The wait dies with this object when the home scene takes
  // over; the callback only touches what it owns.
  if (!PlayerSettings::CanPromptGPGSAtStart()) co_return;
  Log("GPGS Authenticate start");
  waitGPGS_ = std::make_shared<bool>(false);
  services::GamesService::Get().Authenticate(
      services::SignInInteractivity::CanPromptOnce,
      [waitGPGS = waitGPGS_, debug = DebugMode](services::SignInStatus status) {
        if (status == services::SignInStatus::Success)
          services::GamesService::Get().SetGravityForPopups(services::PopupGravity::Bottom);
        if (debug) engine::Log::Info(std::string(Tag) + "GPGS " + services::SignInStatusName(status));
        *waitGPGS = true;
      });
  while (!*waitGPGS_) co_await NextFrame{};
  Log("GPGS Authenticate end");
}

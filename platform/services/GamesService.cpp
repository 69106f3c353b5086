/*
 * Offers sign-in and achievements behind one interface, with a scripted fake and a local client
 * that keeps its state in a JSON file. Results are worked out during the call and delivered
 * through RunNextFrame. The local client needs Initialize before Authenticate, and a completed
 * sign-in before it accepts progress. Its callbacks hold a weak token and are dropped once that
 * has expired.
 */
#include "platform/services/GamesService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Connectivity.h"
#include "platform/services/MainThread.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace services {

const char* SignInStatusName(SignInStatus s) {
  switch (s) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::UiSignInRequired: return "UiSignInRequired";
    case SignInStatus::DeveloperError: return "DeveloperError";
    case SignInStatus::NetworkError: return "NetworkError";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    case SignInStatus::AlreadyInProgress: return "AlreadyInProgress";
    case SignInStatus::Failed: return "Failed";
    case SignInStatus::NotAuthenticated: return "NotAuthenticated";
  }
  // A value outside the listed cases ends up here.
  return "Failed";
}

// ---- recording fake ----

void FakeGamesService::Initialize(GamesServiceConfig) { initialized = true; }

void FakeGamesService::Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> onDone) {
  signIns.push_back(interactivity);
  // Fixed at call time, so changing nextStatus afterwards affects later sign-ins only;
  // authenticated changes when the callback runs.
  SignInStatus status = nextStatus;
  RunNextFrame([this, status, onDone = std::move(onDone)] {
    if (status == SignInStatus::Success) authenticated = true;
    if (onDone) onDone(status);
  });
}

void FakeGamesService::SignOut() {
  ++signOutCount;
  authenticated = false;
}

void FakeGamesService::ReportProgress(std::string achievementId, double progress, std::function<void(bool)> onDone) {
  reports.emplace_back(std::move(achievementId), progress);
  // Also decided now: signing in before the callback runs does not turn this report into a
  // success. The report is recorded either way.
  bool ok = reportSucceeds && authenticated;
  RunNextFrame([ok, onDone = std::move(onDone)] {
    if (onDone) onDone(ok);
  });
}

void FakeGamesService::LoadAchievements(std::function<void(std::vector<Achievement>)> onDone) {
  ++loadCount;
  auto list = authenticated ? achievements : std::vector<Achievement>{};
  RunNextFrame([list = std::move(list), onDone = std::move(onDone)] {
    if (onDone) onDone(list);
  });
}

// ---- the stand-in ----

LocalGamesService::LocalGamesService(std::filesystem::path file) : file_(std::move(file)) {}

void LocalGamesService::Initialize(GamesServiceConfig) {
  initialized_ = true;
  Load();
}

void LocalGamesService::Load() {
  // Cleared first, so each early return below leaves no achievements and no remembered sign-in
  // from a previous load.
  achievements_.clear();
  everSignedIn_ = false;
  auto text = storage::ReadFile(file_);
  if (!text) return;
  // Text that does not parse becomes a null value, which the object check below rejects with a
  // warning.
  nlohmann::json doc = jsonrec::ParseValue(*text).value_or(nlohmann::json());
  if (!doc.is_object()) {
    engine::Log::Warning(fmt::format("Games service: {} is not readable, starting empty", file_.filename().string()));
    return;
  }
  if (auto it = doc.find("signedIn"); it != doc.end() && it->is_boolean()) everSignedIn_ = it->get<bool>();
  auto list = doc.find("achievements");
  if (list == doc.end() || !list->is_array()) return;
  // Bad entries are skipped one by one, so a damaged record does not cost the others.
  for (auto& a : *list) {
    if (!a.is_object()) continue;
    auto id = a.find("id");
    auto pct = a.find("percentCompleted");
    if (id == a.end() || !id->is_string() || id->get<std::string>().empty()) continue;
    if (pct == a.end() || !pct->is_number()) continue;
    double p = pct->get<double>();
    if (!std::isfinite(p)) continue;
    p = std::clamp(p, 0.0, 100.0);
    // completed is derived from the percentage and the stored flag is ignored: 120 is clamped to
    // 100 and counts as complete, 99.5 does not.
    achievements_.push_back({id->get<std::string>(), p, p >= 100.0});
  }
}

bool LocalGamesService::Save() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& a : achievements_)
    list.push_back({{"id", a.id}, {"percentCompleted", a.percentCompleted}, {"completed", a.completed}});
  nlohmann::ordered_json doc = {{"signedIn", everSignedIn_}, {"achievements", std::move(list)}};
  std::string error;
  if (storage::WriteFileAtomic(file_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
    return true;
  engine::Log::Warning(fmt::format("Games service: cannot write {}: {}", file_.filename().string(), error));
  return false;
}

// The first condition that applies picks the status, so their order matters: a player already
// signed in gets Success even when offline, and a NoPrompt attempt with no remembered sign-in gets
// UiSignInRequired only when online.
void LocalGamesService::Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> onDone) {
  SignInStatus status;
  bool completes = false;
  if (!initialized_) {
    status = SignInStatus::DeveloperError;
  } else if (signingIn_) {
    status = SignInStatus::AlreadyInProgress;
  } else if (authenticated_) {
    status = SignInStatus::Success;
  } else if (!net::Connectivity::IsOnline()) {
    status = SignInStatus::NetworkError;
  } else if (interactivity == SignInInteractivity::NoPrompt && !everSignedIn_) {
    status = SignInStatus::UiSignInRequired;
  } else {
    status = SignInStatus::Success;
    completes = true;
  }
  // A call turned away as already in progress must leave signingIn_ alone, here and in the
  // callback, or it would clear the flag while the first attempt is still waiting.
  if (status != SignInStatus::AlreadyInProgress) signingIn_ = true;
  std::weak_ptr<bool> alive = alive_;
  RunNextFrame([this, alive, status, completes, onDone = std::move(onDone)] {
    // Checked before any member is touched, because `this` may be gone by now.
    if (alive.expired()) return;
    if (status != SignInStatus::AlreadyInProgress) signingIn_ = false;
    // The state is updated before onDone, so the handler can report progress straight away. A
    // repeated sign-in has completes false and skips the write.
    if (completes) {
      authenticated_ = true;
      everSignedIn_ = true;
      Save();
    }
    if (onDone) onDone(status);
  });
}

void LocalGamesService::SignOut() {
  if (!authenticated_ && !everSignedIn_) return;
  authenticated_ = false;
  // Forgetting the earlier sign-in makes the next online NoPrompt attempt ask for the sign-in UI.
  everSignedIn_ = false;
  Save();
}

void LocalGamesService::ReportProgress(std::string achievementId, double progress, std::function<void(bool)> onDone) {
  bool ok = false;
  // NaN would pass through clamp unchanged, hence the isfinite test.
  if (authenticated_ && !achievementId.empty() && std::isfinite(progress)) {
    double p = std::clamp(progress, 0.0, 100.0);
    auto it = std::find_if(achievements_.begin(), achievements_.end(),
                           [&](const Achievement& a) { return a.id == achievementId; });
    if (it == achievements_.end()) {
      achievements_.push_back({achievementId, p, p >= 100.0});
    } else if (p > it->percentCompleted) {  // progress never goes back
      it->percentCompleted = p;
      it->completed = p >= 100.0;
    }
    // Saves even when nothing rose: reporting 30 after 50 keeps 50, and ok tells whether the write
    // worked. After a failed write the new value stays in memory and goes out with the next
    // successful save.
    ok = Save();
  }
  std::weak_ptr<bool> alive = alive_;
  RunNextFrame([alive, ok, onDone = std::move(onDone)] {
    if (!alive.expired() && onDone) onDone(ok);
  });
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<Achievement>)> onDone) {
  // A snapshot: progress reported before the callback runs is not in it. When signed out, the
  // handler gets an empty list.
  auto list = authenticated_ ? achievements_ : std::vector<Achievement>{};
  std::weak_ptr<bool> alive = alive_;
  RunNextFrame([alive, list = std::move(list), onDone = std::move(onDone)] {
    if (!alive.expired() && onDone) onDone(list);
  });
}

namespace {
ServiceSlot<IGamesService>& Slot() {
  // The factory only builds the client; calling Initialize, which loads the file, is left to the
  // user of the service.
  static ServiceSlot<IGamesService> slot(
      [] { return std::make_unique<LocalGamesService>(storage::DataFolder::Path() / "achievements.json"); });
  return slot;
}
}  // namespace

IGamesService& GamesService::Get() { return Slot().Get(); }
void GamesService::Set(std::unique_ptr<IGamesService> client) { Slot().Set(std::move(client)); }
void GamesService::Reset() { Slot().Reset(); }

}  // namespace services

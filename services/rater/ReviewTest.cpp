/*
 * Runs the in-app review flow as a routine and falls back to the controller when no review dialog
 * was noticed. StartTest restarts the routine, which starts the top-view check, requests the
 * review info, launches the flow with it, and reads the check's verdict before stopping the check.
 * The client's callbacks and the routine meet only in a shared Answers record.
 */
#include "services/rater/ReviewTest.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "services/rater/AppRaterController.h"
#include "services/rater/TopViewChecker.h"

namespace ZNT::Rater::Controller {
namespace {
constexpr const char* kTag = "[ReviewTest] ";
void Log(const std::string& text) { engine::Log::Info(kTag + text); }
}  // namespace

// Callers must handle null, which comes back without an engine or after it has quit.
ReviewTest* ReviewTest::Instance() {
  if (ReviewTest* t = instance_.get()) return t;
  if (!engine::Engine::Exists() || engine::Engine::Get().hasQuit()) return nullptr;
  engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
  engine::MarkPersistent(object);
  instance_ = object->AddComponent<ReviewTest>();
  return instance_.get();
}

void ReviewTest::StartTest() {
  appReviewFounded_ = false;
  // Stopping the earlier run first keeps two reviews from sharing appReviewFounded_.
  StopRoutine("Review");
  StartRoutine("Review", Review());
}

engine::Routine ReviewTest::Review() {
  services::IReviewClient& client = services::InAppReview::Get();
  Log("StartAppReview");
  TopViewChecker::StartTopViewCheck();

  // The client answers a frame later: its callbacks write here, never into
  // a routine that may have been stopped meanwhile.
  struct Answers {
    bool requested = false;
    std::optional<services::ReviewInfo> info;
    bool launched = false;
    std::string launchError;
  };
  auto answers = std::make_shared<Answers>();
  // Valid for the whole routine, since the local answers keeps the record alive; the callbacks'
  // own copies keep it for a late reply.
  Answers* a = answers.get();

  Log("RequestFlowOperation");
  client.RequestReviewFlow([answers](std::optional<services::ReviewInfo> got, std::string error) {
    if (error.empty()) answers->info = std::move(got);
    // Set on failure too, or the wait below would never end; the launch then gets an empty info.
    answers->requested = true;
  });
  co_await engine::Until{[a] { return a->requested; }};

  Log("LaunchFlowOperation");
  Log(std::string("appReviewFounded_1 : ") + (TopViewChecker::AppReviewFounded() ? "true" : "false"));
  services::InAppReview::Get().LaunchReviewFlow(a->info, [answers](std::string error) {
    answers->launchError = std::move(error);
    answers->launched = true;
  });
  co_await engine::Until{[a] { return a->launched; }};
  a->info.reset();
  if (a->launchError.empty()) {
    appReviewFounded_ = TopViewChecker::AppReviewFounded();
    Log(std::string("appReviewFounded_2 : ") + (appReviewFounded_ ? "true" : "false"));
  }
  TopViewChecker::StopTopViewCheck();
  // A launch error also ends here, because StartTest cleared the flag and only an error-free
  // launch can set it.
  if (!appReviewFounded_) AppRaterController::InAppReviewNotFound();
}

}  // namespace ZNT::Rater::Controller

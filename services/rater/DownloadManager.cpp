/*
 * Runs one text request as a routine on a scene object made for that call and turns its outcome
 * into a success or failure callback. GetText refuses when there is no connection, request or
 * engine; otherwise Download sends the request, polls it against a real-time budget, reports, and
 * destroys the object. Calls share no state of their own.
 */
#include "services/rater/DownloadManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"

namespace ZNT::Rater::Controller {

// A refusal calls onFailure before GetText returns, so a caller must be ready for that. Either
// callback may be empty.
void DownloadManager::GetText(std::shared_ptr<net::WebRequest> request, Callback onSuccess, Callback onFailure) {
  if (!net::Connectivity::IsOnline()) {
    if (onFailure) onFailure("No internet");
    return;
  }
  if (!request || !engine::Engine::Exists()) {
    if (onFailure) onFailure("No request");
    return;
  }
  engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
  engine::MarkPersistent(object);
  auto* manager = object->AddComponent<DownloadManager>();
  manager->StartRoutine(manager->Download(std::move(request), std::move(onSuccess), std::move(onFailure)));
}

engine::Routine DownloadManager::Download(std::shared_ptr<net::WebRequest> request, Callback onSuccess,
                                          Callback onFailure) {
  co_await engine::NextFrame{};
  double budget = kBudgetSeconds;
  double last = engine::Time::realtimeSinceStartup();
  request->Send();
  while (budget >= 0 && !request->isDone()) {
    double now = engine::Time::realtimeSinceStartup();
    // Charges measured time, not kPollSeconds, so long frames count in full: with 0.1 s left, a
    // 0.3 s gap without an answer leaves -0.2, reported as a timeout one poll later.
    budget -= now - last;
    last = now;
    co_await engine::Seconds{kPollSeconds};
  }
  // The budget decides first: an answer that came in while the last poll
  // waited is still too late.
  if (budget < 0) {
    engine::Log::Info("[DownloadManager] TimeOutError");
    if (onFailure) onFailure("Timed out");
  } else if (request->result() == net::WebResult::Success) {
    if (onSuccess) onSuccess(request->text());
  } else {
    std::string error = request->error().empty() ? net::WebResultName(request->result()) : request->error();
    engine::Log::Info("[DownloadManager] " + error);
    if (onFailure) onFailure(error);
  }
  if (!request->isDone()) request->Abort();
  request.reset();
  engine::Destroy(&gameObject());
}

}  // namespace ZNT::Rater::Controller

/*
 * Runs one download as a routine on the component. Both forms of Get hand a routine to Run, which
 * stops the previous one first; the authorised form waits for a valid token and then awaits the
 * plain Send with a bearer header. Send and Stop share web_, which is how a stop reaches the
 * transfer in flight.
 */
#include "libs/GoogleDriveAccess/Internal/Request.h"

#include <utility>

#include "libs/GoogleDriveAccess/Internal/AuthManager.h"
#include "platform/engine/Log.h"

namespace ZNT::GoogleDriveAccess::Internal {
namespace {
constexpr const char* kTag = "[Request] ";

bool TokenValid() {
  AuthManager* auth = AuthManager::Instance();
  return auth && auth->IsTokenValid();
}

void AskForTokenWhenReady() {
  AuthManager* auth = AuthManager::Instance();
  if (auth && auth->IsReadyToRequest()) auth->RequestAuth();
}

net::HeaderList BearerHeader() {
  net::HeaderList headers;
  AuthManager* auth = AuthManager::Instance();
  // Without a token the list stays empty and the request goes out with no such header.
  if (auth && auth->AccessToken()) headers.emplace_back("Authorization", "Bearer " + auth->AccessToken()->Token);
  return headers;
}
}  // namespace

void Request::Run(engine::Routine routine) {
  if (routine_) routine_->Stop();
  routine_ = UniversalRoutine::Start(this, std::move(routine));
}

void Request::Get(std::string url, CompleteFn onComplete, FailureFn onFailure, ProgressFn onProgressChange) {
  Run(Send(std::move(url), {}, std::move(onComplete), std::move(onFailure), std::move(onProgressChange)));
}

void Request::Stop() {
  // The routine is stopped before the transfer is aborted, so Send does not resume to report the
  // abort as a failure.
  if (routine_) routine_->Stop();
  if (web_ && !web_->isDone()) web_->Abort();
}

void Request::Finish() {
  if (routine_) routine_->Finish();
}

engine::Routine Request::Send(std::string url, net::HeaderList headers, CompleteFn onComplete, FailureFn onFailure,
                              ProgressFn onProgressChange) {
  web_ = net::WebRequest::Get(std::move(url));
  for (auto& [name, value] : headers) web_->SetRequestHeader(std::move(name), std::move(value));
  headers.clear();
  web_->Send();
  // The transport reports no byte counts on the way: nothing, then all.
  while (!web_->isDone()) {
    if (onProgressChange) onProgressChange(0.0f);
    co_await engine::NextFrame{};
  }
  if (onProgressChange) onProgressChange(1.0f);
  // Moved out before the callbacks, so web_ is already empty when they run and a callback may call
  // Stop or Get without disturbing this result.
  std::shared_ptr<net::WebRequest> done = std::move(web_);
  if (done->result() == net::WebResult::Success) {
    if (logsEnabled) {
      engine::Log::Info(std::string(kTag) + "Success");
      engine::Log::Info(std::string(kTag) + done->text());
    }
    if (onComplete) onComplete(done->text());
  } else {
    if (logsEnabled) engine::Log::Warning(std::string(kTag) + "Get error: " + done->error());
    if (onFailure) onFailure(done->error());
  }
}

void AuthorizedRequest::Get(std::string url, CompleteFn onComplete, FailureFn onFailure,
                            ProgressFn onProgressChange) {
  Run(WaitForTokenAndSend(std::move(url), std::move(onComplete), std::move(onFailure), std::move(onProgressChange)));
}

engine::Routine AuthorizedRequest::WaitForTokenAndSend(std::string url, CompleteFn onComplete, FailureFn onFailure,
                                                       ProgressFn onProgressChange) {
  co_await engine::NextFrame{};
  if (!TokenValid()) {
    AskForTokenWhenReady();
    double waited = 0;
    for (;;) {
      co_await engine::RealSeconds{AuthCheckInterval};
      waited += AuthCheckInterval;
      // The sum grows 2, 4 and so on up to 10, which is not yet over the limit: the token is
      // looked at five times in this loop, and the failure comes at 12 seconds.
      if (waited > AuthTimeout) {
        if (onFailure) onFailure("Timed out authing");
        co_return;
      }
      if (TokenValid()) break;
      AskForTokenWhenReady();
    }
  }
  // The header is built only now, after the wait, so it carries the token that has just been found
  // valid.
  engine::Routine send =
      Send(std::move(url), BearerHeader(), std::move(onComplete), std::move(onFailure), std::move(onProgressChange));
  co_await send;
}

}  // namespace ZNT::GoogleDriveAccess::Internal

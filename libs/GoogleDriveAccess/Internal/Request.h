#pragma once
// One download, run as a component on its own scene object (the requester
// makes it). A plain request sends at once; an authorised one first waits
// for the service account's token and carries it as a bearer header.
//
// The token is never logged, nor is any header that carries it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "libs/GoogleDriveAccess/Internal/UniversalRoutine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"

namespace ZNT::GoogleDriveAccess::Internal {

class Request : public engine::Component {
 public:
  static constexpr std::string_view FullTypeName = "ZNT.GoogleDriveAccess.Internal.Request";
  static inline bool logsEnabled = false;

  using CompleteFn = std::function<void(std::string)>;
  using FailureFn = std::function<void(std::string)>;
  using ProgressFn = std::function<void(float)>;

  virtual void Get(std::string url, CompleteFn onComplete, FailureFn onFailure, ProgressFn onProgressChange);
  // Ends a running request without callbacks.
  void Stop();
  void Finish();
  bool IsRunning() const { return routine_ && routine_->IsRunning(); }

 protected:
  // The plain request: send, report progress each frame, then one callback.
  engine::Routine Send(std::string url, net::HeaderList headers, CompleteFn onComplete, FailureFn onFailure,
                       ProgressFn onProgressChange);
  void Run(engine::Routine routine);

  std::shared_ptr<UniversalRoutine> routine_;
  std::shared_ptr<net::WebRequest> web_;
};

class AuthorizedRequest : public Request {
 public:
  static constexpr std::string_view FullTypeName = "ZNT.GoogleDriveAccess.Internal.AuthorizedRequest";
  static constexpr double AuthTimeout = 10;
  static constexpr double AuthCheckInterval = 2;

  void Get(std::string url, CompleteFn onComplete, FailureFn onFailure, ProgressFn onProgressChange) override;

 private:
  engine::Routine WaitForTokenAndSend(std::string url, CompleteFn onComplete, FailureFn onFailure,
                                      ProgressFn onProgressChange);
};

}  // namespace ZNT::GoogleDriveAccess::Internal

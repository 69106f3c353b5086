#pragma once
// Fetches one text for the rater on its own persistent scene object, within
// five seconds of real time; the object goes once the answer is handed on.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"

namespace ZNT::Rater::Controller {

class DownloadManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "DownloadManagerInstance";
  static constexpr double kBudgetSeconds = 5.0;
  static constexpr double kPollSeconds = 0.1;

  using Callback = std::function<void(const std::string&)>;
  // request: a GET not sent yet. Exactly one of the callbacks runs, unless
  // the game ends first.
  static void GetText(std::shared_ptr<net::WebRequest> request, Callback onSuccess, Callback onFailure);

 private:
  engine::Routine Download(std::shared_ptr<net::WebRequest> request, Callback onSuccess, Callback onFailure);
};

}  // namespace ZNT::Rater::Controller

#pragma once
// A fresh engine with the web pump, and the rater's controller set to a run
// where everything holds: an accepted document, the window ready, the player
// neither rated nor skipping, the device online, and counters at the targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Resources.h"
#include "services/rater/AppRaterController.h"
#include "tests/support/SteppedEngineTest.h"

namespace ratertest {

using ZNT::Rater::RaterResult;
using ZNT::Rater::RaterShowResult;
using ZNT::Rater::Controller::AppRaterController;
using ZNT::Rater::Controller::ConditionOperator;

using Values = std::map<std::string, std::string>;

// A document every required key of which is present.
inline Values FullDocument() {
  return {{"apprater_config_id", "test_config"},
          {"apprater_trigger", "show_apprater_1"},
          {"apprater_enabled", "true"},
          {"apprater_config_url", "http://127.0.0.1:1/unused.json"},
          {"apprater_link", "https://example.org/review"},
          {"apprater_cond_gamesession", "3"},
          {"apprater_cond_game_counter", "2"},
          {"apprater_cond_minimum_game_balance", "0"},
          {"apprater_cond_minimum_win_in_row", "0"}};
}

inline std::string Json(const Values& values) { return nlohmann::json(values).dump(); }

// Base values as the plug-in parameters hold them, from a content folder
// written for the test.
class BaseValues {
 public:
  explicit BaseValues(const Values& values) {
    dir_ = std::filesystem::temp_directory_path() /
           ("rater-base-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "project-plugin-params-current.txt") << "Test";
    nlohmann::json doc;
    doc["parameters"] = values;
    std::ofstream(dir_ / "project-plugin-params-config-Test.json") << doc.dump();
    storage::Resources::SetRoot(dir_);
    ZNT::ProjectPluginParameters::ParameterManager::Instance().LoadConfig();
  }
  ~BaseValues() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

struct RaterFixture : testsupport::SteppedEngineTest {
  int sessions = 3;
  int games = 2;
  int balance = 0;
  int wins = 0;
  bool rated = false;
  bool skippedTooOften = false;
  bool ready = true;
  int launches = 0;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    net::HttpClient::Install();
    net::Connectivity::SetOnline(true);
  }
  void TearDown() override {
    AppRaterController::Reset();
    net::Connectivity::SetOnline(true);
    SteppedEngineTest::TearDown();
  }

  // Counters at the targets, hooks all agreeing, online.
  void Fresh() {
    sessions = 3;
    games = 2;
    balance = wins = 0;
    rated = skippedTooOften = false;
    ready = true;
    launches = 0;
    net::Connectivity::SetOnline(true);
  }

  // The controller as the game sets it up, with `document` accepted.
  void Arrange(const Values& document = FullDocument()) {
    AppRaterController::Reset();
    AppRaterController::SetRaterHasRatedFunc([this] { return rated; });
    AppRaterController::SetRaterHasSkippedTooMuchTimes([this] { return skippedTooOften; });
    AppRaterController::SetRaterWindowReadinessGetter([this] { return ready; });
    AppRaterController::SetRaterLaunchAction([this] { ++launches; });
    AppRaterController::SetConfigOverride(Json(document), "test");
    RegisterGameConditions();
  }
  void RegisterGameConditions() {
    const auto op = ConditionOperator::GEqualThan;
    AppRaterController::SetCondition("apprater_cond_gamesession", std::function<int()>([this] { return sessions; }),
                                     op);
    AppRaterController::SetCondition("apprater_cond_game_counter", std::function<int()>([this] { return games; }), op);
    AppRaterController::SetCondition("apprater_cond_minimum_game_balance",
                                     std::function<int()>([this] { return balance; }), op);
    AppRaterController::SetCondition("apprater_cond_minimum_win_in_row", std::function<int()>([this] { return wins; }),
                                     op);
  }
  RaterShowResult Check(const std::string& trigger = "show_apprater_1") {
    return AppRaterController::CanShowRaterForTrigger(trigger);
  }
};

}  // namespace ratertest

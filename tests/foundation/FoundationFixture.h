#pragma once
// A bare engine with stepped clocks, a temporary data folder, the preference
// store and the HTTP pump: enough to run the foundation's components without
// the rest of the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

class FoundationTest : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pet-foundation-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    storage::DataFolder::Set(dir_);
    if (const char* content = std::getenv("PET_CONTENT_DIR")) storage::Resources::SetRoot(content);
    wall = std::make_shared<engine::SteppedWallClock>(std::chrono::sys_days{std::chrono::year{2024} / 5 / 6});
    SteppedEngineTest::SetUp();
    storage::PreferenceStore::Open();
    storage::InstallPreferenceStore();
    net::HttpClient::Install();
    auto tables = std::make_shared<DataTSV>();
    tables->LoadFromResources();
    TSV::SetData(tables);
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    net::HttpClient::Uninstall();
    storage::PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Frames move the device clock too.
  void Step(int frames = 1, double dt = 1.0 / 60.0) { SteppedEngineTest::Step(frames, dt, true); }
  void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
  // Frames with a real pause each, for replies from a real socket.
  template <class P>
  bool StepUntilReal(P pred, double maxSeconds = 15) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < end) {
      if (pred()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }

  std::filesystem::path saveFile() const { return dir_ / "game_data.pso"; }

  std::filesystem::path dir_;
};

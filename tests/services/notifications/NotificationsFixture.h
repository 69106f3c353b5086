/*
 * Gives each notification test a fresh, empty data folder and a wall clock fixed at a known noon,
 * then takes both away afterwards. The free functions unpack the bridge's recorded calls and
 * objects, so a test can compare plain values. They go through std::get, so a field of another
 * type throws instead of passing as a wrong value.
 */
#pragma once
// An engine on stepped clocks with its own data folder, where the
// notification plug-in stand-in keeps its file, and readers for what reached
// the plug-in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"
#include "platform/android/NotificationPlugin.h"
#include "platform/engine/Engine.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/SteppedEngineTest.h"

namespace notiftest {

using android::JavaCall;
using android::JavaObject;
using android::JavaString;
using android::JavaValue;

inline bool Bool(const JavaObject& r, const std::string& f) { return std::get<bool>(r.Get(f)); }
inline int32_t Int(const JavaObject& r, const std::string& f) { return std::get<int32_t>(r.Get(f)); }
inline int64_t Long(const JavaObject& r, const std::string& f) { return std::get<int64_t>(r.Get(f)); }
inline std::optional<std::string> Str(const JavaObject& r, const std::string& f) {
  return std::get<JavaString>(r.Get(f)).text;
}
// The returned reference points into the call's first argument, so it must not outlive the call. A
// call without arguments throws from at(0).
inline const JavaObject& Record(const JavaCall& call) { return *std::get<std::shared_ptr<JavaObject>>(call.args.at(0)); }

inline std::vector<std::string> Methods(const std::vector<JavaCall>& calls) {
  std::vector<std::string> out;
  for (const JavaCall& c : calls) out.push_back(c.method);
  return out;
}

class NotificationsTest : public testsupport::SteppedEngineTest {
 protected:
  // 15 December 2026, 12:00 UTC.
  static engine::SystemTimePoint DeviceStart() {
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / 15} + std::chrono::hours(12);
  }
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("pet-notif-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    storage::DataFolder::Set(dir);
    wall = std::make_shared<engine::SteppedWallClock>(DeviceStart());
    SteppedEngineTest::SetUp();
  }
  void TearDown() override {
    // An injected call fault would otherwise carry over into the next test.
    android::testing::SetCallFault(nullptr);
    SteppedEngineTest::TearDown();
    storage::DataFolder::Reset();
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path file() const { return dir / android::NotificationPlugin::kFileName; }

  std::filesystem::path dir;
};

}  // namespace notiftest

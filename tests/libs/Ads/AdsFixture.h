#pragma once
// An engine on stepped clocks with the runtime and the ads library set up as
// the game sets them up, and a preference file of its own that a test can
// close and open again as a restart would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <memory>

#include "libs/Ads/AdSystem.h"
#include "libs/Ads/BaseAPIExtensions.h"
#include "libs/Ads/Install.h"
#include "libs/Ads/MockAdClient.h"
#include "libs/ZNT/Install.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/SteppedEngineTest.h"

namespace adstest {

inline std::filesystem::path FreshDir() {
  // A parameterised test's name holds a '/': one folder level, removed whole.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  auto dir = std::filesystem::temp_directory_path() / ("ads-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class AdsFixture : public testsupport::SteppedEngineTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    dir = FreshDir();
    ASSERT_TRUE(storage::PreferenceStore::Open(dir / "prefs.sqlite"));
    ZNT::Install();
    ZNT::Ads::Install();
  }
  void TearDown() override {
    ZNT::Ads::BaseAPIExtensions::Reset();
    ZNT::Ads::AdSystem::Reset();
    storage::PreferenceStore::Close();
    SteppedEngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // The store written and read back, and the library's memory gone, as at a
  // new start of the app.
  void Restart() {
    ZNT::Ads::BaseAPIExtensions::Reset();
    storage::PreferenceStore::Close();
    ASSERT_TRUE(storage::PreferenceStore::Open(dir / "prefs.sqlite"));
  }

  static std::shared_ptr<ZNT::Ads::AdsSettings> Settings(std::initializer_list<ZNT::Ads::AdMetadata> ads,
                                                         std::string clientId = "Mock") {
    auto s = std::make_shared<ZNT::Ads::AdsSettings>();
    s->AdClientId = std::move(clientId);
    s->Ads = ads;
    return s;
  }
  static ZNT::Ads::AdMetadata Placement(std::string id, ZNT::Ads::AdType type, std::string script = {}) {
    ZNT::Ads::AdMetadata m(std::move(id), type);
    if (!script.empty()) m.extrasTextAsset.push_back({"AdConfigScript", std::move(script)});
    return m;
  }
  ZNT::Ads::MockAdClient* InitMock(std::shared_ptr<ZNT::Ads::AdsSettings> settings) {
    bool ended = false;
    ZNT::Ads::AdSystem::Initialize(std::move(settings), {}, [&] { ended = true; });
    EXPECT_TRUE(ended);
    return dynamic_cast<ZNT::Ads::MockAdClient*>(ZNT::Ads::AdSystem::Client());
  }
};

}  // namespace adstest

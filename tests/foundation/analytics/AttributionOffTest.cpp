// Without a developer key attribution stays off: earned ad rewards later in
// the session send nothing to the attribution client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/analytics/AppsFlyer.h"
#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/services/Attribution.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

namespace {
struct AttributionOffFixture : testsupport::SteppedEngineTest {
  services::RecordingAttribution* attribution = nullptr;
  void SetUp() override {
    SteppedEngineTest::SetUp();
    auto client = std::make_unique<services::RecordingAttribution>();
    attribution = client.get();
    services::Attribution::Set(std::move(client));
    storage::Resources::SetRoot(std::string(PET_FIXTURES_DIR) + "/localization");  // no plug-in parameters
    ZNT::ProjectPluginParameters::ParameterManager::Instance().LoadConfig();
    unsetenv("PET_APPSFLYER_DEV_KEY");
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    services::Attribution::Reset();
  }
};
}  // namespace

TEST_F(AttributionOffFixture, EarnedRewardsSendNothingWhenTheClientNeverStarted) {
  ASSERT_FALSE(ZNT::AppsFlyer::AppsFlyerManagerPluginParametersExtensions::Init(AppsFlyerManager::Instance(), false));
  Step();  // the manager subscribes on its first frame
  AppsFlyerManager::AdRewardEarned().Raise(1);
  AppsFlyerManager::AdRewardEarned().Raise(0);
  EXPECT_FALSE(attribution->initialized());
  EXPECT_TRUE(attribution->events().empty());
}

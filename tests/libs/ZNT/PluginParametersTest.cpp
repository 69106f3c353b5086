/*
 * Checks how ParameterManager loads its configuration from resources and answers lookups,
 * including values taken from environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

using ZNT::ProjectPluginParameters::ParameterManager;

namespace {
// The manager is shared by the process, so each load replaces what an earlier test left.
ParameterManager& LoadFrom(const char* root) {
  storage::Resources::SetRoot(root);
  auto& m = ParameterManager::Instance();
  m.LoadConfig();
  return m;
}
}  // namespace

TEST(PluginParameters, LookupsAndFilter) {
  // The fixture's dev_key and unset_key draw on these variables, so both are put into a known
  // state before loading.
  setenv("PET_TEST_DEV_KEY", "secret-from-env", 1);
  unsetenv("PET_TEST_UNSET_KEY");
  auto& m = LoadFrom(PET_FIXTURES_DIR "/znt");
  EXPECT_TRUE(m.HasConfig());
  EXPECT_TRUE(m.Has("apple_id"));
  EXPECT_EQ(m.Get("apple_id"), "123");
  EXPECT_EQ(m.Get("dev_key"), "secret-from-env");
  EXPECT_FALSE(m.Has("unset_key"));  // its variable is not set

  // Looking for the prefix at position 0 only makes this a starts-with test.
  auto rater = m.GetAll([](const std::string& k) { return k.rfind("apprater_", 0) == 0; });
  EXPECT_EQ(rater,
            (std::map<std::string, std::string>{{"apprater_min_sessions", "3"}, {"apprater_url", "http://rater"}}));
  EXPECT_TRUE(m.GetAll(nullptr).empty());

  engine::LogCapture log;
  // A failed TryGet clears the old value and logs nothing, whereas Get logs the missing key.
  std::string value = "stale";
  EXPECT_FALSE(m.TryGet("absent", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(m.Get("absent"), std::nullopt);  // the caller goes on without it
  EXPECT_TRUE(log.Contains("No key configured: absent"));
}

TEST(PluginParameters, MissingResourcesAreLoggedAndLeaveNoConfiguration) {
  engine::LogCapture log;
  auto& m = LoadFrom(PET_FIXTURES_DIR "/znt/empty");
  EXPECT_FALSE(m.HasConfig());
  EXPECT_TRUE(log.Contains("No platform config at path: project-plugin-params-current"));
  EXPECT_TRUE(log.Contains("No config at path: project-plugin-params-config-"));
  std::string v;
  // A load that finds nothing also leaves no keys from an earlier load.
  EXPECT_FALSE(m.TryGet("apple_id", v));
}

// The program's stand-in player answers the first launch's age gate for
// every age it is given, then leaves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/PreferenceStore.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }
}  // namespace

TEST(HeadlessPlayer, AnswersTheGateForEveryAgeAndLeaves) {
  // The gate's slider runs from 1 to 65; an age outside it is answered with
  // the nearest end.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {17, 17}, {18, 18}, {65, 65}, {66, 65}, {120, 65}};
  for (auto [given, stored] : cases) {
    SCOPED_TRACE("age " + std::to_string(given));
    harness::GameHarness::Options options;
    options.playerAge = given;
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    auto record = nlohmann::json::parse(storage::PreferenceStore::GetString("UserDataGlobal"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["age"], stored);
    EXPECT_EQ(record["adTargeting"], stored >= 18);
    h.Step();
    EXPECT_EQ(Engine::Get().FindObject("HeadlessPlayer"), nullptr);
  }
}

TEST(HeadlessPlayer, LeavesAtHomeWhenNoGateShows) {
  harness::GameHarness h;
  h.Configure();
  storage::PreferenceStore::SetString(
      "UserDataGlobal", R"({"yearOfBirth":2000,"age":24,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
  h.Boot();
  ASSERT_NE(Engine::Get().FindObject("HeadlessPlayer"), nullptr);
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  h.Step();
  EXPECT_EQ(Engine::Get().FindObject("HeadlessPlayer"), nullptr);
}

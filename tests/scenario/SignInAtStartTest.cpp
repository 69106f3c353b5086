/*
 * Boots the game once for each sign-in outcome against a fake games service, then checks the
 * single sign-in request, the loader line and the popup gravity that this outcome leads to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/GamesService.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

TEST(SignInAtStart, ClientIsSetUpQuietlyAndTheSignInReportsItsStatus) {
  struct Case {
    services::SignInStatus status;
    const char* line;
    services::PopupGravity gravity;
  };
  for (const Case& c :
       {Case{services::SignInStatus::Success, "[Loader] GPGS Success", services::PopupGravity::Bottom},
        Case{services::SignInStatus::Canceled, "[Loader] GPGS Canceled", services::PopupGravity::Top}}) {
    harness::GameHarness h;
    h.Configure();
    auto fake = std::make_unique<services::FakeGamesService>();
    // Taken before the move below gives the fake away to GamesService; through this pointer the
    // test sets the outcome and later reads what the start-up did.
    auto* games = fake.get();
    games->nextStatus = c.status;
    services::GamesService::Set(std::move(fake));
    LogCapture log;
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal([&] { return log.Contains(c.line); }, 30, c.line));
    EXPECT_TRUE(games->initialized && games->activated) << c.line;
    EXPECT_FALSE(games->debugLog) << c.line;
    ASSERT_EQ(games->signIns.size(), 1u) << c.line;
    EXPECT_EQ(games->signIns[0], services::SignInInteractivity::CanPromptOnce) << c.line;
    EXPECT_EQ(games->gravity_, c.gravity) << c.line;
    EXPECT_LT(log.IndexOf("[Loader] GPGS Authenticate start"), log.IndexOf(c.line)) << c.line;
    h.Stop();
  }
}

// In the desktop window, minimising it or leaving it for another window is
// the player leaving the game: the reminders are scheduled, and the log and
// the data folder's "notifications.json" show them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tests/scenario/GameHarness.h"

namespace {

bool InMainMenu() { return engine::Engine::Get().activeScene().name == "MainMenu"; }

void WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(NotificationsScenario, MinimisingOrLeavingTheWindowSchedulesTheReminders) {
  for (Uint8 leave : {Uint8{SDL_WINDOWEVENT_MINIMIZED}, Uint8{SDL_WINDOWEVENT_FOCUS_LOST}}) {
    SCOPED_TRACE(leave == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "focus lost");
    harness::GameHarness h;
    h.Configure();
    ASSERT_TRUE(app::GameApp::OpenDisplay(540, 960, false));
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    h.Step(3);
    engine::LogCapture log;
    WindowEvent(leave);
    display::Display::PumpEvents();
    EXPECT_TRUE(log.ContainsSubstring("[NotificationsManager] id: 0 channelID: basic Status: Dino pet Title: Dino pet"));
    EXPECT_TRUE(log.ContainsSubstring("Content: Your dino misses you! Come back and play. Time: "));
    auto text = storage::ReadFile(h.dataDir() / "notifications.json");
    ASSERT_TRUE(text);
    nlohmann::json kept = nlohmann::json::parse(*text);
    ASSERT_GE(kept["scheduled"].size(), 2u);
    EXPECT_EQ(kept["scheduled"][0]["title"], "Dino pet");
    h.Stop();
  }
}

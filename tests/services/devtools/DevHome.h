#pragma once
// The home as the developer program boots it: the game with the developer
// panels installed, the tutorials behind the player.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "services/devtools/DevPanels.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace devtest {

class DevHome : public ::testing::Test {
 protected:
  harness::GameHarness h;

  void SetUp() override { BootDev(); }
  void TearDown() override { app::GameApp::SetDeveloperInstall(nullptr); }

  void BootDev() {
    app::GameApp::SetDeveloperInstall(devtools::InstallDeveloperPanels);
    scenario::BootToHome(h);
    // Whatever the home's entry shows is seen through first, so the panel
    // is what the finger meets.
    scenario::SeePopupsThrough(h);
  }

  static engine::SceneObject* Find(const std::string& name) { return engine::Engine::Get().FindObject(name); }

  // Opens the panel with its button, as a developer does.
  void OpenPanel() {
    engine::SceneObject* canvas = Find("DebugCanvas");
    ASSERT_NE(canvas, nullptr);
    engine::SceneObject* panel = canvas->Find("DebugUI");
    ASSERT_NE(panel, nullptr);
    if (!panel->activeSelf()) {
      ASSERT_TRUE(h.Tap("DebugButton"));
    }
    ASSERT_TRUE(panel->activeSelf());
  }
  // A tap on one of the open panel's buttons.
  bool Press(const std::string& button) { return h.Tap("DebugCanvas/DebugUI/" + button); }
};

}  // namespace devtest

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/Localization/Font.h"
#include "libs/Localization/LocalizationManager.h"
#include "libs/Localization/LocalizationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

// A stepped engine over the two-language fixture (English and German, plus a
// language whose resource is missing and one that names no resource).
struct LocalizationFixture : testsupport::SteppedEngineTest {
  engine::LogCapture log;

  static std::string Root(const std::string& sub = "") {
    return std::string(PET_FIXTURES_DIR) + "/localization" + (sub.empty() ? "" : "/" + sub);
  }
  void SetUp() override {
    SteppedEngineTest::SetUp();
    storage::Resources::SetRoot(Root());
    storage::PreferenceStore::DeleteAll();
    ZNT::Localization::LocalizationManager::Reset();
    ZNT::Localization::LocalizationUtils::SetSystemLanguage("Swedish");  // no entry in the map
    ZNT::Localization::FontServices::SetOSInstalledFontNames({});
  }
  void TearDown() override {
    ZNT::Localization::LocalizationManager::Reset();
    ZNT::Localization::LocalizationUtils::SetSystemLanguage("");
    SteppedEngineTest::TearDown();
    storage::PreferenceStore::DeleteAll();
  }
  static std::string Tagged(const std::string& text) { return "[LocalizationManager] " + text; }
};

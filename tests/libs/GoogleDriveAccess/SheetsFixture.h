/*
 * Gives each test a fresh directory tree and points the storage classes and the sheet manager at
 * it before the engine starts. SetUp then opens the preferences and installs HTTP; TearDown stops
 * the engine first and deletes the tree last. Tests place their files with Write and look at
 * results with Read.
 */
#pragma once
// A stepped engine with a temporary data folder and a content folder of the
// test's own (or the game's), the preference store and the HTTP pump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "libs/GoogleDriveAccess/TSVManager.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

class SheetsFixture : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel processes out of each
    // other's folders.
    root = std::filesystem::temp_directory_path() /
           ("pet-sheets-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended early under the same name may have left.
    std::filesystem::remove_all(root);
    data = root / "data";
    content = root / "content";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(content);
    storage::DataFolder::Set(data);
    // A folder an earlier test chose must not outlive it.
    ZNT::GoogleDriveAccess::TSVManager::SetExternalTSVPath({});
    UseOwnContent();
    SteppedEngineTest::SetUp();
    storage::PreferenceStore::Open();
    storage::InstallPreferenceStore();
    net::HttpClient::Install();
    net::Connectivity::SetOnline(true);
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    net::HttpClient::Uninstall();
    storage::PreferenceStore::Close();
    // With an error code, a failed delete is ignored instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void UseOwnContent() { storage::Resources::SetRoot(content); }
  void UseGameContent() {
    const char* dir = std::getenv("PET_CONTENT_DIR");
    storage::Resources::SetRoot(dir ? std::string(dir) : std::string(PET_SOURCE_DIR) + "/content");
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, not as a failure.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root, data, content;
};

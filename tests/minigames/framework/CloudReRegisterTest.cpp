// A device that lost its write token (a reinstall that kept nothing but the
// device, a create whose reply never came back) registers again under a new
// install id and goes on uploading. Runs on the embedded backend over SQLite
// and over a throw-away PostgreSQL server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "foundation/save/GameData.h"
#include "minigames/framework/FirestoreManager.h"
#include "platform/cloud/CloudIdentity.h"
#include "tests/backend/ThrowawayPostgres.h"
#include "tests/scenario/GameHarness.h"

namespace {

std::optional<nlohmann::json> StoredRecord(const std::string& id) {
  backend::CloudService* cloud = backend::EmbeddedBackend::Cloud();
  if (!cloud) return std::nullopt;
  std::optional<backend::UserRow> row;
  if (!cloud->store().Get(id, row) || !row) return std::nullopt;
  return backend::CloudService::RowDocument(*row);
}

class CloudReRegister : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      std::string why;
      pg_ = testsupport::ThrowawayPostgres::Start(&why);
      if (!pg_) GTEST_SKIP() << "PostgreSQL case skipped: " << why;
      setenv("PET_CLOUD_DATABASE_URL", pg_->conninfo().c_str(), 1);
    }
    dir_ = harness::MakeTempDir();
  }
  void TearDown() override {
    unsetenv("PET_CLOUD_DATABASE_URL");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<testsupport::ThrowawayPostgres> pg_;
  std::filesystem::path dir_;
};

TEST_P(CloudReRegister, ADeviceWhoseTokenWasLostRegistersAgainAndGoesOnUploading) {
  harness::GameHarness::Options options;
  options.dataDir = dir_.string();
  std::string firstId;
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(
        [] { return FirestoreManager::Instance() && !FirestoreManager::Instance()->writeToken().empty(); }, 60,
        "the local record created"));
    firstId = FirestoreManager::Instance()->LocalUserID;
    ASSERT_TRUE(cloud::CloudIdentity::Load());
    h.Stop();
  }
  // The token is gone; the record, kept by the backend, stays.
  cloud::CloudIdentity::Remove();
  harness::GameHarness h(options);
  h.Boot();
  ASSERT_TRUE(
      h.RunUntilReal([] { return FirestoreManager::Instance() && FirestoreManager::Instance()->ConnectedToFirestore; },
                     60, "connected"));
  FirestoreManager* manager = FirestoreManager::Instance();
  EXPECT_EQ(manager->LocalUserID, firstId);
  GameData::leagueData().matchLeague.ELO = 222;
  h.engine().SetApplicationPaused(true);
  ASSERT_TRUE(h.RunUntilReal([&] { return !manager->writeToken().empty(); }, 30, "registered again"));
  std::string newId = manager->LocalUserID;
  EXPECT_NE(newId, firstId);
  EXPECT_EQ(newId.rfind(cloud::DeviceUniqueIdentifier() + "-", 0), 0u) << newId;
  auto record = StoredRecord(newId);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["minigame_match_elo"], 222);
  // The old record was never written without its token.
  EXPECT_EQ((*StoredRecord(firstId))["minigame_match_elo"], 0);
  auto kept = cloud::CloudIdentity::Load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->installId, newId);

  // And the next upload lands in the new record.
  GameData::leagueData().matchLeague.ELO = 333;
  h.engine().SetApplicationPaused(false);
  h.engine().SetApplicationPaused(true);
  EXPECT_TRUE(h.RunUntilReal(
      [&] {
        auto r = StoredRecord(newId);
        return r && (*r)["minigame_match_elo"] == 333;
      },
      30, "the next upload"));
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudReRegister, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace

// Sheet downloads against the sheet service's stand-in on loopback: the
// authorised request, the local copies and the download queue's pacing, on
// stepped clocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "libs/GoogleDriveAccess/AutoDownloader.h"
#include "libs/GoogleDriveAccess/Internal/Requester.h"
#include "libs/GoogleDriveAccess/TSVManager.h"
#include "platform/engine/Log.h"
#include "tests/libs/GoogleDriveAccess/SheetsFixture.h"
#include "tests/libs/GoogleDriveAccess/SheetsStandIn.h"
#include "tests/libs/GoogleDriveAccess/TestKey.h"

using namespace ZNT::GoogleDriveAccess;

namespace {

constexpr const char* kPassword = "pw-only-for-this-test";
// One frame at 60 per second. The timing checks below allow their slack in these units.
constexpr double kDt = 1.0 / 60;

// Keeps a clock of its own, now, that moves with the engine's steps, so pauses of the queue are
// measured in stepped seconds and do not depend on the speed of the machine.
class SheetsDownload : public SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Write(content / "AuthParams/jwtParams.json", R"({"user": "reader@pet.example.invalid",
      "scope": "scope-a", "aud": "https://token.example.invalid/oauth2/v3/token",
      "expireSeconds": 600, "keyPath": "env:PET_SHEETS_KEY_FILE"})");
    key.WriteTo(root / "account.p12");
    ::setenv("PET_SHEETS_KEY_FILE", (root / "account.p12").c_str(), 1);
    ::setenv("PET_SHEETS_KEY_PASSWORD", kPassword, 1);
    ::setenv("PET_SHEETS_TOKEN_URL", service.host.c_str(), 1);
    ::setenv("PET_SHEETS_URL", (service.host + "/").c_str(), 1);

    manager = TSVManager::Instance();
    manager->files.Clear();
    manager->files.spreadsheetId = "doc-main";
    manager->files.Add(TSVFile("alpha", "", "11"));
    // alpha uses the document of the list while beta names its own, with a space and an ampersand
    // that would break an unencoded query.
    manager->files.Add(TSVFile("beta", "doc other&x", "22"));
    manager->Save();
    // The list was changed directly, so the categories have to be built again from it.
    manager->RebuildCategories();
  }

  std::filesystem::path Copy(const std::string& name) { return TSVManager::ExternalTSVPath() / (name + ".txt"); }

  // One frame: the clocks move dt, then the queue's owner updates it.
  void Frame(AutoDownloader* queue) {
    Step(1, kDt);
    now += kDt;
    if (queue) queue->Update(static_cast<float>(kDt));
    // A short real pause, so that the service's thread gets to answer while the stepped time runs
    // far ahead.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Frames until pred holds; the moments the queue's file started and ended.
  bool RunUntil(AutoDownloader* queue, const std::function<bool()>& pred, double maxFrameSeconds = 30) {
    // The limit counts stepped seconds: the default of 30 means 1800 frames, which pass much
    // faster in real time.
    const double end = now + maxFrameSeconds;
    // The state on entry is the baseline, so a file that is already downloading is not recorded as
    // a start.
    bool was = queue && queue->IsDownloadingFile();
    while (!pred() && now < end) {
      Frame(queue);
      // Looked at once per frame, so the recorded moments are exact to one frame. With no queue
      // nothing is recorded.
      if (queue && queue->IsDownloadingFile() != was) {
        was = !was;
        (was ? starts : ends).push_back(now);
      }
    }
    return pred();
  }

  void ExpectNoSecretIn(const engine::LogCapture& log) {
    for (const auto& line : log.Texts()) {
      EXPECT_EQ(line.find(SheetsStandIn::kToken), std::string::npos) << line;
      EXPECT_EQ(line.find("eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9"), std::string::npos) << line;
      EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    }
  }

  TestKey key{kPassword};
  SheetsStandIn service{key};
  TSVManager* manager = nullptr;
  double now = 0;
  std::vector<double> starts, ends;
};

TEST_F(SheetsDownload, AQueueOfTwoSheetsFetchesBothOneSecondApartWithTheToken) {
  engine::LogCapture log;
  manager->SetInfoLogsEnabled(true);
  AutoDownloader queue;
  queue.QueueAll();
  queue.Resume();
  // The first Update comes first, even with nothing running.
  EXPECT_EQ(queue.QueuedFileCount(), 2);
  EXPECT_FALSE(queue.IsDownloadingFile());
  // These frames move the engine but do not call Update, so nothing may be requested yet.
  Step(3);
  EXPECT_TRUE(service.Exports().empty());

  ASSERT_TRUE(RunUntil(&queue, [&] { return !queue.IsActive(); }));
  ASSERT_EQ(queue.FinishedFiles().size(), 2u) << queue.GetDebugInfo();
  EXPECT_EQ(queue.FinishedFiles()[0].ToString(), "[FinishedFile: name=alpha, result=Success]");
  EXPECT_EQ(queue.FinishedFiles()[1].ToString(), "[FinishedFile: name=beta, result=Success]");
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  // now is a sum of many sixtieths, hence the tiny allowance for rounding. The upper bound leaves
  // two frames for noticing the end and the start.
  EXPECT_GE(starts[1] - ends[0], 1.0 - 1e-9);
  EXPECT_LE(starts[1] - ends[0], 1.0 + 2 * kDt);

  auto exports = service.Exports();
  ASSERT_EQ(exports.size(), 2u);
  // One token serves both sheets; the second download does not ask for another.
  EXPECT_EQ(service.TokenRequests(), 1);
  for (const auto& e : exports) {
    EXPECT_TRUE(e.assertionVerified);
    EXPECT_EQ(e.authorization, std::string("Bearer ") + SheetsStandIn::kToken);
    EXPECT_EQ(e.format, "tsv");
  }
  EXPECT_EQ(exports[0].id, "doc-main");
  EXPECT_EQ(exports[0].gid, "11");
  EXPECT_EQ(exports[1].id, "doc other&x");  // encoded on the way, whole on arrival
  EXPECT_EQ(exports[1].gid, "22");

  EXPECT_EQ(Read(Copy("alpha")), "Sheet 11\nname\tvalue\nrow-11\t1\n");
  // Of the three lines in the copy, just the last counts as a row.
  EXPECT_EQ(manager->LoadTSV("beta")->Count(), 1u);
  for (const char* name : {"alpha", "beta"}) {
    const TSVFile* f = manager->files.Find(name);
    EXPECT_EQ(f->status, FileUpdateStatus::Ready);
    EXPECT_TRUE(f->modifiedDate.has_value());
    EXPECT_FLOAT_EQ(f->progress, 1.0f);
  }
  // The dates reached the saved configuration.
  auto saved = TSVFileList::FromJson(Read(TSVManager::ExternalConfigPath()));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Find("alpha")->modifiedDate.has_value());
  EXPECT_TRUE(saved->Find("beta")->modifiedDate.has_value());
  EXPECT_TRUE(log.Contains("[TSVManager] Downloaded alpha successfully!"));
  // The last file stays named as current after the queue has ended. Its date is empty although the
  // manager's entry has one, so the queue still shows the file as it was queued. The cooldown is
  // taken from the queue, because its exact value depends on the frames.
  EXPECT_EQ(queue.GetDebugInfo(),
            "Current file: [TSVFile: displayName=beta, internalName=beta, id=doc other&x, gid=22, modifiedDate=]"
                "\nTime until next dl: " + fmt::format("{}", queue.DownloadCooldownTime()) +
                "\nIs queue downloading: False\nIs file downloading: False\nQueue: []\n\nFinished files: "
                "[[FinishedFile: name=alpha, result=Success],\n, [FinishedFile: name=beta, result=Success],\n]");
  ExpectNoSecretIn(log);
}

TEST_F(SheetsDownload, TooManyRequestsBringsTheSameSheetAgainTenSecondsLater) {
  engine::LogCapture log;
  // One refusal is queued, so the second request for the same sheet gets the normal reply.
  service.Queue("11", {429, "slow down"});
  AutoDownloader queue;
  queue.QueueFile("alpha");
  queue.Resume();
  ASSERT_TRUE(RunUntil(&queue, [&] { return !queue.IsActive() && !queue.FinishedFiles().empty(); }, 40));
  EXPECT_TRUE(log.Contains("[AutoDownloader] Downloading too fast, retrying in 10s"));
  // The refused attempt leaves no entry of its own; the two starts show that it took place.
  ASSERT_EQ(queue.FinishedFiles().size(), 1u);
  EXPECT_EQ(queue.FinishedFiles()[0].result, "Success");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GE(starts[1] - ends[0], 10.0 - 1e-9);
  EXPECT_LE(starts[1] - ends[0], 10.0 + 2 * kDt);
  auto exports = service.Exports();
  ASSERT_EQ(exports.size(), 2u);
  EXPECT_EQ(exports[1].gid, "11");
}

// A reply the game could not read never replaces the copy it has.
TEST_F(SheetsDownload, AnyOtherFailureEndsTheQueueAndKeepsTheOldCopy) {
  // Flat rows: g++ 12 at -O3 misreads a nested reply's string as uninitialised.
  struct Case {
    int status;
    const char* body;
    std::string result;
  };
  // The first two replies arrive with status 200, so the content must be checked before the copy
  // is replaced. In the second, the line "x" has one cell where the first line has two.
  const std::vector<Case> cases = {
      {200, "<html>Sign in</html>", "Error - Unparsable TSV: No descriptor row"},
      {200, "a\tb\nname\tvalue\nx\n", "Error - Unparsable TSV: a line is shorter than the first"},
      {500, "<html>oops</html>", "Error - HTTP/1.1 500 Internal Server Error"},
  };
  const std::string old = "old\nname\tvalue\nkept\t1\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Write(Copy("alpha"), old);
    service.Queue("11", SheetsStandIn::Reply{c.status, c.body});
    engine::LogCapture log;
    AutoDownloader queue;
    queue.QueueAll();
    queue.Resume();
    ASSERT_TRUE(RunUntil(&queue, [&] { return !queue.IsActive() && !queue.FinishedFiles().empty(); }));
    ASSERT_EQ(queue.FinishedFiles().size(), 1u);
    EXPECT_EQ(queue.FinishedFiles()[0].name, "alpha");
    EXPECT_EQ(queue.FinishedFiles()[0].result, c.result);
    EXPECT_EQ(queue.QueuedFileCount(), 1);  // beta waits, the queue has ended
    EXPECT_EQ(Read(Copy("alpha")), old);
    EXPECT_EQ(manager->files.Find("alpha")->status, FileUpdateStatus::Error);
    // Dropping the eight characters of "Error - " leaves the bare reason, which is how the manager
    // logs it.
    EXPECT_TRUE(log.Contains("[TSVManager] Downloading alpha failed: " + c.result.substr(8)));
    // 90 frames are 1.5 s, longer than the one-second pause between files, so beta would have been
    // requested by now if the queue were still running.
    for (int i = 0; i < 90; ++i) Frame(&queue);
    EXPECT_EQ(service.Exports().back().gid, "11");
  }
}

TEST_F(SheetsDownload, NamesOutsideTheConfigurationAreRefusedAndCallNothing) {
  engine::LogCapture log;
  AutoDownloader queue;
  // A whole file entry is checked against the configuration just as a bare name is.
  queue.QueueFile(TSVFile("stranger", "doc", "9"));
  queue.QueueFile("nobody");
  queue.QueueFile("alpha");
  queue.QueueFile("alpha");
  queue.CancelFile("beta");
  EXPECT_TRUE(log.Contains("[AutoDownloader] File stranger is unknown, ignoring"));
  EXPECT_TRUE(log.Contains("[AutoDownloader] File nobody is unknown, ignoring"));
  EXPECT_TRUE(log.Contains("[AutoDownloader] File alpha is already queued, ignoring"));
  EXPECT_TRUE(log.Contains("[AutoDownloader] File beta is not queued, ignoring"));
  EXPECT_EQ(queue.QueuedFileCount(), 1);

  int calls = 0;
  // The name is looked up in the configuration and never becomes a path. Neither callback runs for
  // an unknown name, so a caller cannot wait for one.
  manager->DownloadTSV("../escape", [&] { ++calls; }, [&](std::string) { ++calls; });
  EXPECT_TRUE(log.Contains("[TSVManager] No file defined by name: ../escape"));
  // The condition never holds, so this simply lets one second of frames pass for a request that
  // should not come.
  RunUntil(nullptr, [] { return false; }, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(service.Exports().empty());
}

TEST_F(SheetsDownload, AFileQueuedWhileNothingRunsStartsAtOnceOnItsOwnObject) {
  AutoDownloader queue;
  queue.Update(static_cast<float>(kDt));  // the first delay runs out
  EXPECT_FALSE(queue.IsDelayActive());
  // With the delay over, QueueFile starts the download itself, without Resume or another Update.
  queue.QueueFile("beta");
  EXPECT_TRUE(queue.IsDownloadingFile());
  EXPECT_EQ(manager->files.Find("beta")->status, FileUpdateStatus::Working);
  auto* requester = Internal::Requester::Instance();
  // Each running request has a child object of its own under the requester; the number in its name
  // is the counter's value before it was raised to 1.
  ASSERT_EQ(requester->gameObject().children().size(), 1u);
  EXPECT_EQ(requester->gameObject().children()[0]->name(), "ZNT.GoogleDriveAccess.Internal.AuthorizedRequest0");
  EXPECT_EQ(requester->gameObject().parent(), &manager->gameObject());
  EXPECT_EQ(requester->lastId, 1u);
  ASSERT_TRUE(RunUntil(&queue, [&] { return !queue.IsDownloadingFile(); }));
  // The finished request's object is gone after one more frame.
  Step();
  EXPECT_TRUE(requester->gameObject().children().empty());
}

TEST_F(SheetsDownload, StoppingAllWhileASheetDownloadsEndsTheQueueWithoutAnEntry) {
  engine::LogCapture log;
  AutoDownloader queue;
  queue.QueueAll();
  queue.Resume();
  RunUntil(&queue, [&] { return queue.IsDownloadingFile(); });
  // Empties the queue but does not break off the running transfer, which is why the copy is still
  // written below although no finished entry appears.
  queue.StopDownloadingAll();
  EXPECT_FALSE(queue.HasFilesToDownload());
  ASSERT_TRUE(RunUntil(&queue, [&] { return !queue.IsDownloadingFile(); }));
  EXPECT_TRUE(log.Contains("[AutoDownloader] Downloaded file alpha not found in download queue! Terminating"));
  EXPECT_FALSE(queue.IsActive());
  EXPECT_TRUE(queue.FinishedFiles().empty());
  EXPECT_EQ(Read(Copy("alpha")), "Sheet 11\nname\tvalue\nrow-11\t1\n");
}

TEST_F(SheetsDownload, WithoutATokenWithinTenSecondsTheDownloadTimesOutAtTwelve) {
  engine::LogCapture log;
  // The service still counts the token requests but gives no token, so the download cannot get as
  // far as the export.
  service.SetGiveTokens(false);
  std::optional<std::string> reason;
  double at = 0;
  manager->DownloadTSV("alpha", [] {}, [&](std::string r) {
    reason = r;
    at = now;
  });
  ASSERT_TRUE(RunUntil(nullptr, [&] { return reason.has_value(); }, 20));
  EXPECT_EQ(*reason, "Timed out authing");
  // The moment is taken inside the callback, in stepped time that began at 0 with this download.
  EXPECT_GE(at, 12.0);
  EXPECT_LE(at, 12.0 + 6 * kDt);
  // Asked at the start and again at each check that found none.
  EXPECT_GE(service.TokenRequests(), 5);
  EXPECT_TRUE(service.Exports().empty());
  EXPECT_EQ(manager->files.Find("alpha")->status, FileUpdateStatus::Error);
  ExpectNoSecretIn(log);
}

TEST_F(SheetsDownload, WithoutReachabilityTheDownloadFailsAtOnce) {
  net::Connectivity::SetOnline(false);
  engine::LogCapture log;
  std::optional<std::string> reason;
  manager->DownloadTSV("alpha", [] {}, [&](std::string r) { reason = r; });
  // No frame has been stepped, so the callback must have run inside DownloadTSV.
  EXPECT_EQ(reason, "No net");
  EXPECT_TRUE(log.Contains("[TSVManager] Downloading alpha failed: No net"));
  EXPECT_EQ(manager->files.Find("alpha")->status, FileUpdateStatus::Error);
}

TEST_F(SheetsDownload, AnExportHostThatWouldLeakTheTokenIsRefused) {
  // Apart from a missing host, the addresses tried are plain http to a host that is not loopback
  // and one with a user name and password in it.
  for (const char* url : {"", "http://sheets.example.invalid", "https://u:p@sheets.example.invalid"}) {
    SCOPED_TRACE(url);
    ::setenv("PET_SHEETS_URL", url, 1);
    std::optional<std::string> reason;
    manager->DownloadTSV("alpha", [] {}, [&](std::string r) { reason = r; });
    // Refused inside the call, before any frame, and the reason names the setting to correct.
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("PET_SHEETS_URL"), std::string::npos);
  }
  EXPECT_TRUE(service.Exports().empty());
}

}  // namespace

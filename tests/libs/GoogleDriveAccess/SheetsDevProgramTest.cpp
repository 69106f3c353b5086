// dinopet-dev --fetch-sheets run as a program against the sheet service's
// stand-in: the copies it leaves, its report and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "libs/GoogleDriveAccess/TSVFileList.h"
#include "tests/libs/GoogleDriveAccess/SheetsStandIn.h"
#include "tests/libs/GoogleDriveAccess/TestKey.h"

using namespace ZNT::GoogleDriveAccess;

namespace {

constexpr const char* kPassword = "pw-only-for-this-test";

// A status of -1 means that the program could not be started or did not end by a normal exit.
struct ProgramRun {
  int status = -1;
  std::string output;
};

class SheetsDownloadProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side apart. Leftovers under the same
    // name are removed first.
    root = std::filesystem::temp_directory_path() / ("pet-sheets-dev-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    sheets = root / "data/ZNT/GoogleDriveAccess/TSV";
    std::filesystem::create_directories(sheets);
    key.WriteTo(root / "account.p12");
    TSVFileList list;
    list.Clear();
    list.spreadsheetId = "doc-main";
    list.Add(TSVFile("alpha", "", "11"));
    list.Add(TSVFile("beta", "", "22"));
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(sheets / "tsvcfg.json") << list.ToJson();
    ::setenv("PET_SHEETS_KEY_FILE", (root / "account.p12").c_str(), 1);
    ::setenv("PET_SHEETS_KEY_PASSWORD", kPassword, 1);
    ::setenv("PET_SHEETS_TOKEN_URL", service.host.c_str(), 1);
    ::setenv("PET_SHEETS_URL", service.host.c_str(), 1);
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed clean-up does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  ProgramRun Fetch() {
    // The paths are quoted because they may contain spaces, and the error stream is joined to the
    // output so that one text holds the whole report.
    std::string command = std::string("'") + PET_DEV_PROGRAM + "' --fetch-sheets --data-dir '" +
                          (root / "data").string() + "' 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code. A program ended by a signal gives -1 here
    // and cannot pass for a success.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void ExpectNoSecretIn(const std::string& output) {
    EXPECT_EQ(output.find(SheetsStandIn::kToken), std::string::npos);
    // The encoded header with which a signed assertion starts, so finding it would mean that an
    // assertion was printed.
    EXPECT_EQ(output.find("eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9"), std::string::npos);
    EXPECT_EQ(output.find(kPassword), std::string::npos);
  }

  TestKey key{kPassword};
  // Built from key, so key must be declared first.
  SheetsStandIn service{key};
  std::filesystem::path root, sheets;
};

TEST_F(SheetsDownloadProgram, FetchesEverySheetAndExitsOneWhenOneFailed) {
  ProgramRun ok = Fetch();
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(Read(sheets / "alpha.txt"), "Sheet 11\nname\tvalue\nrow-11\t1\n");
  EXPECT_EQ(Read(sheets / "beta.txt"), "Sheet 22\nname\tvalue\nrow-22\t1\n");
  EXPECT_NE(ok.output.find("Finished files: [[FinishedFile: name=alpha, result=Success],\n, "
                           "[FinishedFile: name=beta, result=Success],\n]"),
            std::string::npos)
      << ok.output;
  ExpectNoSecretIn(ok.output);

  // Answers one request for sheet 22; alpha is still served as usual, and one failure is enough
  // for exit status 1.
  service.Queue("22", {500, "<html>oops</html>"});
  ProgramRun failed = Fetch();
  EXPECT_EQ(failed.status, 1) << failed.output;
  EXPECT_NE(failed.output.find("[FinishedFile: name=beta, result=Error - HTTP/1.1 500 Internal Server Error]"),
            std::string::npos)
      << failed.output;
  // The failed download leaves the copy from the first run untouched.
  EXPECT_EQ(Read(sheets / "beta.txt"), "Sheet 22\nname\tvalue\nrow-22\t1\n");
  ExpectNoSecretIn(failed.output);

  ::unsetenv("PET_SHEETS_URL");
  // The child inherits the environment, so the variable removed here is missing there too.
  ProgramRun unset = Fetch();
  EXPECT_EQ(unset.status, 1);
  EXPECT_NE(unset.output.find("PET_SHEETS_URL is not set"), std::string::npos) << unset.output;
}

}  // namespace

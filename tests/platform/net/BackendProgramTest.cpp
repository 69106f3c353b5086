/*
 * Runs the backend executable as a separate process and judges it from outside, by the port it
 * prints, its HTTP answer, its exit code and its error text. The first case forks by hand because
 * it needs the pid to signal; the other two go through a shell. The last keeps a port busy with an
 * in-process server while the program asks for the same one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "backend/BackendServer.h"
#include "platform/net/WebRequest.h"

namespace {

TEST(BackendProgram, PrintsItsPortAnswersTimeWithDigitsAndStopsOnSigterm) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(PET_BACKEND_EXE, PET_BACKEND_EXE, "--port", "0", "--root", PET_FIXTURES_DIR "/backend", nullptr);
    _exit(127);
  }
  // While the parent held a write end, read() would never see end of file, and a child that died
  // before printing would hang the loop below.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  ASSERT_FALSE(line.empty());
  int port = std::stoi(line);
  ASSERT_GT(port, 0);

  auto r = net::BlockingRequest("GET", "http://127.0.0.1:" + std::to_string(port) + "/system/time", "", {}, 5);
  EXPECT_EQ(r.result, net::WebResult::Success);
  ASSERT_FALSE(r.body.empty());
  EXPECT_NE(r.body.find_first_of("0123456789"), std::string::npos) << r.body;

  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Death by the signal itself would make WIFEXITED false, so the program has to catch SIGTERM and
  // exit with 0.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BackendProgram, RejectsABadPort) {
  std::string cmd = std::string(PET_BACKEND_EXE) + " --port 70000 2>/dev/null";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(BackendProgram, ATakenPortIsAnErrorNotAnotherPort) {
  backend::BackendServer holder(PET_FIXTURES_DIR "/backend");
  int port = holder.Start();
  ASSERT_GT(port, 0);
  // `timeout` ends a program that went on to serve elsewhere (exit 124).
  std::string cmd = "timeout 60 " + std::string(PET_BACKEND_EXE) + " --port " + std::to_string(port) +
                    " --root " PET_FIXTURES_DIR "/backend 2>&1";
  FILE* out = popen(cmd.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
  int status = pclose(out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << text;
  EXPECT_NE(text.find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos) << text;
  EXPECT_NE(text.find("in use"), std::string::npos) << text;
}

}  // namespace

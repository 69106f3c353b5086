// The developer program: the game with the same options as dinopet, the
// developer panels over its home ("DebugButton"), and developer commands
// besides.
//   dinopet-dev [dinopet's options]
//   dinopet-dev --fetch-sheets [--data-dir DIR]
// --fetch-sheets downloads every defined sheet into the data folder's sheet
// copies (no scene runs), prints the queue's report and exits 0 when every
// sheet arrived, else 1. It needs PET_SHEETS_URL, PET_SHEETS_TOKEN_URL,
// PET_SHEETS_KEY_FILE and PET_SHEETS_KEY_PASSWORD.
//
// The game's own main is compiled into this program under another name.
#undef main
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "libs/GoogleDriveAccess/AutoDownloader.h"
#include "libs/GoogleDriveAccess/Internal/AuthSettings.h"
#include "libs/GoogleDriveAccess/TSVManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "services/devtools/DevPanels.h"

int DinopetGameMain(int argc, char** argv);

namespace {

int FetchUsage() {
  std::fprintf(stderr, "usage: dinopet-dev --fetch-sheets [--data-dir DIR]\n");
  return 2;
}

// The first setting the download cannot go without, or "".
std::string MissingSetting() {
  using ZNT::GoogleDriveAccess::Internal::AuthSettings;
  std::string why;
  if (!AuthSettings::ExportHost(&why)) return why;
  if (!AuthSettings::TokenHost(&why)) return why;
  for (const char* name : {AuthSettings::KeyFileVariable, AuthSettings::KeyPasswordVariable}) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::string(name) + " is not set";
  }
  return {};
}

int FetchSheets(int argc, char** argv) {
  app::GameOptions options;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else {
      return FetchUsage();
    }
  }
  if (std::string missing = MissingSetting(); !missing.empty()) {
    std::fprintf(stderr, "dinopet-dev: %s\n", missing.c_str());
    return 1;
  }
  app::GameApp::Configure(options);
  using ZNT::GoogleDriveAccess::AutoDownloader;
  using ZNT::GoogleDriveAccess::TSVManager;
  TSVManager* manager = TSVManager::Instance();
  int rc = 1;
  if (manager) {
    const size_t defined = manager->files.Count();
    AutoDownloader queue;
    queue.QueueAll();
    queue.Resume();
    auto& eng = engine::Engine::Get();
    // Real frames: the queue's 1 s and 10 s pauses are seconds of the clock.
    while (!eng.hasQuit() && (queue.IsActive() || queue.IsDownloadingFile())) {
      auto frameStart = std::chrono::steady_clock::now();
      eng.RunFrame();
      queue.Update(engine::Time::unscaledDeltaTime());
      auto budget = std::chrono::duration<double>(1.0 / 60);
      auto spent = std::chrono::steady_clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    std::printf("%s\n", queue.GetDebugInfo().c_str());
    size_t succeeded = 0;
    for (const auto& f : queue.FinishedFiles()) succeeded += f.result == "Success";
    rc = (defined > 0 && succeeded == defined) ? 0 : 1;
  }
  app::GameApp::Stop();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--fetch-sheets") return FetchSheets(argc, argv);
  // The game with the developer panels over it.
  app::GameApp::SetDeveloperInstall(devtools::InstallDeveloperPanels);
  return DinopetGameMain(argc, argv);
}

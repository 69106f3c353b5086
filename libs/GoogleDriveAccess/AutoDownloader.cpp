#include "libs/GoogleDriveAccess/AutoDownloader.h"

#include <fmt/format.h>

#include <algorithm>

#include "libs/GoogleDriveAccess/TSVManager.h"
#include "platform/engine/Log.h"

namespace ZNT::GoogleDriveAccess {
namespace {
constexpr const char* kTag = "[AutoDownloader] ";

template <class T, class F>
std::string ListText(const std::vector<T>& items, F text) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += text(items[i]) + ",\n";
  }
  return out + "]";
}
}  // namespace

std::string AutoDownloader::FinishedFile::ToString() const {
  return fmt::format("[FinishedFile: name={}, result={}]", name, result);
}

int AutoDownloader::GetQueuePosition(std::string_view id) const {
  for (size_t i = 0; i < downloadQueue.size(); ++i)
    if (downloadQueue[i].internalName == id) return static_cast<int>(i);
  return -1;
}

void AutoDownloader::QueueFile(std::string_view id) {
  TSVManager* manager = TSVManager::Instance();
  const TSVFile* file = manager ? manager->files.Find(id) : nullptr;
  if (!file) {
    engine::Log::Error(fmt::format("{}File {} is unknown, ignoring", kTag, id));
    return;
  }
  QueueFile(*file);
}

void AutoDownloader::QueueFile(const TSVFile& file) {
  // A file outside the configuration would never download, and the queue
  // would wait for it for ever.
  TSVManager* manager = TSVManager::Instance();
  if (!manager || !manager->files.Contains(file.internalName)) {
    engine::Log::Error(fmt::format("{}File {} is unknown, ignoring", kTag, file.internalName));
    return;
  }
  if (ContainsFile(file.internalName)) {
    engine::Log::Error(fmt::format("{}File {} is already queued, ignoring", kTag, file.internalName));
    return;
  }
  downloadQueue.push_back(file);
  if (!isDownloadingFile && !IsDelayActive()) StartFile(downloadQueue.back());
}

void AutoDownloader::QueueAll() {
  TSVManager* manager = TSVManager::Instance();
  if (!manager) return;
  std::vector<TSVFile> all;
  for (const auto& [name, file] : manager->files) all.push_back(file);
  for (const auto& file : all) QueueFile(file);
}

void AutoDownloader::CancelFile(std::string_view id) {
  TSVManager* manager = TSVManager::Instance();
  const TSVFile* file = manager ? manager->files.Find(id) : nullptr;
  if (!file) {
    engine::Log::Error(fmt::format("{}File {} is unknown, ignoring", kTag, id));
    return;
  }
  CancelFile(*file);
}

void AutoDownloader::CancelFile(const TSVFile& file) {
  int at = GetQueuePosition(file.internalName);
  if (at < 0) {
    engine::Log::Error(fmt::format("{}File {} is not queued, ignoring", kTag, file.internalName));
    return;
  }
  downloadQueue.erase(downloadQueue.begin() + at);
}

void AutoDownloader::StopDownloadingAll() { downloadQueue.clear(); }

void AutoDownloader::Resume() { isDownloadingQueue = true; }

void AutoDownloader::ForceSkipDelay() {
  if (nextFileDelay > 0) nextFileDelay = 0;
}

void AutoDownloader::Update(float deltaTime) {
  if (isDownloadingQueue && !IsDelayActive() && !isDownloadingFile) {
    if (!downloadQueue.empty()) {
      StartFile(downloadQueue.front());
    } else {
      engine::Log::Info(std::string(kTag) + "No more files to download, ending queue");
      isDownloadingQueue = false;
    }
  }
  if (IsDelayActive()) nextFileDelay -= deltaTime;
}

void AutoDownloader::StartFile(const TSVFile& file) {
  isDownloadingQueue = true;
  isDownloadingFile = true;
  currentFile = file;
  const std::string name = file.internalName;
  TSVManager* manager = TSVManager::Instance();
  if (!manager) return OnFileFailure(name, "No manager");
  std::weak_ptr<AutoDownloader*> alive = alive_;
  manager->DownloadTSV(
      name,
      [alive, name] {
        if (auto self = alive.lock()) (*self)->OnFileSuccess(name);
      },
      [alive, name](std::string reason) {
        if (auto self = alive.lock()) (*self)->OnFileFailure(name, reason);
      });
}

void AutoDownloader::OnFileSuccess(const std::string& name) {
  isDownloadingFile = false;
  int at = GetQueuePosition(name);
  if (at < 0) {
    engine::Log::Warning(fmt::format("{}Downloaded file {} not found in download queue! Terminating", kTag, name));
    isDownloadingQueue = false;
    return;
  }
  nextFileDelay = 1;
  downloadQueue.erase(downloadQueue.begin() + at);
  finishedFiles.push_back({name, "Success"});
  if (downloadQueue.empty()) isDownloadingQueue = false;
}

void AutoDownloader::OnFileFailure(const std::string& name, const std::string& reason) {
  isDownloadingFile = false;
  const bool tooFast = std::any_of(unknownErrors.begin(), unknownErrors.end(),
                                   [&](std::string_view e) { return reason.find(e) != std::string::npos; });
  if (tooFast) {
    nextFileDelay = 10;
    engine::Log::Info(std::string(kTag) + "Downloading too fast, retrying in 10s");
    return;
  }
  isDownloadingQueue = false;
  if (int at = GetQueuePosition(name); at >= 0) downloadQueue.erase(downloadQueue.begin() + at);
  finishedFiles.push_back({name, "Error - " + reason});
}

std::string AutoDownloader::GetDebugInfo() const {
  return fmt::format(
      "Current file: {}\nTime until next dl: {}\nIs queue downloading: {}\nIs file downloading: {}\nQueue: {}\n\n"
      "Finished files: {}",
      currentFile ? currentFile->ToString() : std::string(), nextFileDelay, isDownloadingQueue ? "True" : "False",
      isDownloadingFile ? "True" : "False",
      ListText(downloadQueue, [](const TSVFile& f) { return f.internalName; }),
      ListText(finishedFiles, [](const FinishedFile& f) { return f.ToString(); }));
}

}  // namespace ZNT::GoogleDriveAccess

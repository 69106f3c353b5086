#pragma once
// A queue of sheet downloads for a tool: one sheet at a time, 1 s between
// two, 10 s when the service says requests come too fast (and then the same
// sheet again). Any other failure ends the queue. The owner calls Update once
// a frame with the frame time.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/GoogleDriveAccess/TSVFile.h"

namespace ZNT::GoogleDriveAccess {

class AutoDownloader {
 public:
  struct FinishedFile {
    std::string name;
    std::string result;
    std::string ToString() const;
  };

  static constexpr std::array<std::string_view, 2> unknownErrors = {"429 unknown", "429"};

  // Only names defined in the configuration are queued.
  void QueueFile(std::string_view id);
  void QueueFile(const TSVFile& file);
  void QueueAll();
  void CancelFile(std::string_view id);
  void CancelFile(const TSVFile& file);
  void StopDownloadingAll();
  void Resume();
  void ForceSkipDelay();
  void Update(float deltaTime);

  bool IsActive() const { return isDownloadingQueue; }
  // The delay counts while it is 0 or more: a fresh queue waits for its
  // first Update.
  bool IsDelayActive() const { return nextFileDelay >= 0; }
  bool HasFilesToDownload() const { return !downloadQueue.empty(); }
  bool ContainsFile(std::string_view id) const { return GetQueuePosition(id) >= 0; }
  int GetQueuePosition(std::string_view id) const;
  int QueuedFileCount() const { return static_cast<int>(downloadQueue.size()); }
  float DownloadCooldownTime() const { return nextFileDelay; }
  std::string GetDebugInfo() const;
  const std::vector<FinishedFile>& FinishedFiles() const { return finishedFiles; }
  bool IsDownloadingFile() const { return isDownloadingFile; }

 private:
  void StartFile(const TSVFile& file);
  void OnFileSuccess(const std::string& name);
  void OnFileFailure(const std::string& name, const std::string& reason);

  std::vector<TSVFile> downloadQueue;
  std::vector<FinishedFile> finishedFiles;
  std::optional<TSVFile> currentFile;
  bool isDownloadingQueue = false;
  bool isDownloadingFile = false;
  float nextFileDelay = 0;
  // Callbacks of a download still running after the queue is gone do nothing.
  std::shared_ptr<AutoDownloader*> alive_ = std::make_shared<AutoDownloader*>(this);
};

}  // namespace ZNT::GoogleDriveAccess

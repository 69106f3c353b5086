#pragma once
// The save file's background writer: the main thread hands over the bytes of
// a record, one thread writes them with the atomic write (temporary file,
// flush, rename, folder flush). At most one write is in flight; bytes handed
// over while one is queued replace it, since only the newest record matters.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class GameDataWriter {
 public:
  GameDataWriter() = default;
  // Writes what is still queued, then stops the thread.
  ~GameDataWriter();
  GameDataWriter(const GameDataWriter&) = delete;
  GameDataWriter& operator=(const GameDataWriter&) = delete;

  // Queues the bytes for `path`, replacing bytes queued and not yet started.
  void Post(std::filesystem::path path, std::string bytes);
  // Returns once nothing is queued or being written.
  void Wait();
  // Drops the queued bytes and waits for a write in progress.
  void Discard();
  // Writes on the calling thread, after dropping queued (older) bytes and
  // waiting for a write in progress, so the newest bytes land last. False,
  // with the reason in *error, when the write failed.
  bool WriteNow(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

  // How many background writes have finished (for tests).
  int finishedWrites() const;

 private:
  struct Job {
    std::filesystem::path path;
    std::string bytes;
  };
  void Run();
  void WaitIdleLocked(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job or the stop request arrived
  std::condition_variable idle_;  // a write finished
  std::optional<Job> queued_;
  bool writing_ = false;
  bool stop_ = false;
  int finished_ = 0;
  std::thread thread_;
};

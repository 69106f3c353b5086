/*
 * Moves save bytes from the calling thread to one worker thread through a single slot, so a newer
 * record simply overwrites a waiting one. The mutex guards the slot, the flags and the counter,
 * but is released during the disk write, so posting does not wait for the disk. Synchronous writes
 * first empty the slot and wait for the worker to go idle.
 */
#include "foundation/save/GameDataWriter.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {

bool WriteSave(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::string why;
  if (storage::WriteFileAtomic(path, bytes, &why)) return true;
  engine::Log::Error(fmt::format("[GameData] The save file cannot be written: {}", why));
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

GameDataWriter::~GameDataWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock: otherwise the worker could test its condition, miss the notification and
    // sleep on, and the join would hang.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void GameDataWriter::Post(std::filesystem::path path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    queued_ = Job{std::move(path), std::move(bytes)};
    // Started on first use: most sessions that never save early need no thread.
    if (!thread_.joinable()) thread_ = std::thread(&GameDataWriter::Run, this);
  }
  wake_.notify_one();
}

void GameDataWriter::WaitIdleLocked(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [this] { return !writing_ && !queued_; });
}

void GameDataWriter::Wait() {
  std::unique_lock lock(mutex_);
  WaitIdleLocked(lock);
}

void GameDataWriter::Discard() {
  std::unique_lock lock(mutex_);
  queued_.reset();
  WaitIdleLocked(lock);
}

bool GameDataWriter::WriteNow(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // Only the owner's thread hands over bytes, so nothing is queued between
  // the discard and the write below.
  Discard();
  return WriteSave(path, bytes, error);
}

int GameDataWriter::finishedWrites() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void GameDataWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || queued_; });
    if (!queued_) return;  // stopping with nothing left to write
    Job job = std::move(*queued_);
    queued_.reset();
    // Raised under the same lock that empties the slot, so a waiter cannot see the writer as idle
    // while the job is held here.
    writing_ = true;
    lock.unlock();
    WriteSave(job.path, job.bytes, nullptr);
    lock.lock();
    writing_ = false;
    ++finished_;
    idle_.notify_all();
  }
}

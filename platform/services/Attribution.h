#pragma once
// Install-attribution client: initialise with the developer key and app id,
// start, send events with string parameters. The developer key is a secret:
// it is kept in memory only, never logged or written.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> values;
};

// {"event":"af_ad_view","values":{"af_adrev_ad_type":"Rewarded"}}
std::string AttributionEventJson(const AttributionEvent& e);

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void Init(std::string devKey, std::string appId) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(std::string name, std::map<std::string, std::string> values) = 0;
};

// Records the calls in memory, the latest events only (the stand-in's file
// keeps them all).
class RecordingAttribution : public IAttribution {
 public:
  static constexpr size_t kKeptEvents = 1000;
  void SetIsDebug(bool debug) override { debug_ = debug; }
  void Init(std::string devKey, std::string appId) override;
  void Start() override { ++startCount_; }
  void SendEvent(std::string name, std::map<std::string, std::string> values) override;

  bool debug() const { return debug_; }
  bool initialized() const { return initialized_; }
  bool hasDevKey() const { return !devKey_.empty(); }
  bool DevKeyEquals(const std::string& key) const { return devKey_ == key; }
  const std::string& appId() const { return appId_; }
  int startCount() const { return startCount_; }
  // Oldest first, at most kKeptEvents.
  const std::deque<AttributionEvent>& events() const { return events_; }

 private:
  bool debug_ = false;
  bool initialized_ = false;
  std::string devKey_;
  std::string appId_;
  int startCount_ = 0;
  std::deque<AttributionEvent> events_;
};

// The stand-in: records, and appends the event's JSON line to a file.
class FileAttribution : public RecordingAttribution {
 public:
  explicit FileAttribution(std::filesystem::path file);
  void SendEvent(std::string name, std::map<std::string, std::string> values) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

struct Attribution {
  static IAttribution& Get();  // FileAttribution on data folder / "attribution.jsonl"
  static void Set(std::unique_ptr<IAttribution> client);
  static void Reset();
};

}  // namespace services

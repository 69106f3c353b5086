#pragma once
// The content lock: which event-only items, emotes, room skins and shop
// offers are available now, by the periods of the downloaded file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/SpecialEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ContentLimitingSystem : public engine::Component {
 public:
  static constexpr const char* TAG = "[ContentLimitingSystem] ";

  // The gate; created on first use on its own persistent object
  // "ContentLimitingSystem". Instance() is the same call.
  static ContentLimitingSystem* Init();
  static ContentLimitingSystem* Instance() { return Init(); }

  // The clock the gate reads, in ticks (100 ns since 0001-01-01 UTC): the game
  // clock (ServerTime::Now) unless a test installs its own.
  static void SetNowTicks(std::function<int64_t()> nowTicks);
  static int64_t NowTicks();
  // Asked when the gate starts, so the clock takes a fresh reading (default:
  // ServerTime::GetServerTime on the registered clock).
  static void SetRequestServerTime(std::function<void()> request);

  bool IsAllowed(int id, SpecialEventObjectType type) const;
  bool IsAllowed(std::string_view id, SpecialEventObjectType type) const;

  // Parses the file text; anything unreadable gives an empty container.
  void InitEvents(std::string_view json);
  // The parsed file, or none before it has arrived.
  const std::optional<SpecialEventsContainer>& specialEventsContainer() const { return container_; }

  // An example file: two events from now, one day and two days long.
  static std::string CreateExampleJSON();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Load();
  // The first event active at `now`, or nullptr.
  const SpecialEvent* ActiveEvent(int64_t now) const;

  struct Prepared {
    std::vector<int> items, emotes, roomSkins;  // sorted
    std::unordered_set<std::string> shop;
  };
  std::optional<SpecialEventsContainer> container_;
  std::vector<Prepared> prepared_;

  static engine::Ref<ContentLimitingSystem> instance_;
};

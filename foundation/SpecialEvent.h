#pragma once
// The content-lock file: periods during which event-only content is offered.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

enum class SpecialEventObjectType : int { ITEM = 0, EMOTE = 1, ROOM_SKIN = 2, SHOP_OFFER = 3 };

struct SpecialEvent {
  // Ticks of 100 ns since 0001-01-01 00:00:00 UTC; both bounds belong to the event.
  int64_t start_time = 0;
  int64_t end_time = 0;
  std::vector<int> items;
  std::vector<int> emotes;
  std::vector<int> room_skins;
  std::vector<std::string> shop;

  bool IsActive(int64_t now) const { return start_time <= now && now <= end_time; }

  PET_JSON(start_time, end_time, items, emotes, room_skins, shop)
};

struct SpecialEventsContainer {
  std::vector<SpecialEvent> events;
  PET_JSON(events)
};

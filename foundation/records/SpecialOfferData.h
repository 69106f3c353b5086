#pragma once
// An active special offer, and the state kept per special-offer type.
#include <string>

#include "foundation/time/TimerData.h"
#include "platform/json/JsonRecord.h"

struct SpecialOfferData {
  std::string offerID;
  TimerData offerTimer;
  int sprite_id = 0;

  PET_JSON(offerID, offerTimer, sprite_id)
};

struct SpecialOfferTypeData {
  int sp_type_id = 0;
  int sp_tier_id = -1;
  bool sp_purchased = false;

  SpecialOfferTypeData() = default;
  explicit SpecialOfferTypeData(int typeId) : sp_type_id(typeId) {}

  PET_JSON(sp_type_id, sp_tier_id, sp_purchased)
};

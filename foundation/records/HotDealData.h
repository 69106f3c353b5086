/*
 * Plain saved state of one deal: its id, item and purchase flag.
 */
#pragma once
// One daily hot-deal slot.
#include <string>

#include "platform/json/JsonRecord.h"

struct HotDealData {
  std::string dealID;
  int dealItemID = -1;
  bool offerBought = false;

  PET_JSON(dealID, dealItemID, offerBought)
};

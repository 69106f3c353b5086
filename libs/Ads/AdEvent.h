#pragma once
#include "libs/Ads/AdMetadata.h"
#include "libs/ZNT/AtomicEvent.h"

namespace ZNT::Ads {

// Subscribing and unsubscribing are safe from any thread; a raise reaches the
// subscribers on the raising thread, in the order they subscribed.
using AdEvent = ZNT::AtomicEvent<const AdMetadata&>;
// Callbacks without arguments (the ad objects' own events).
using AdSignal = ZNT::AtomicEvent<>;

}  // namespace ZNT::Ads

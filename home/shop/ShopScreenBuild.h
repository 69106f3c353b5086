#pragma once
// Lays out the shop screen's content: the tab row, the shop tab with its
// soft packs, hot deals and offer carousel, and the (still empty) panels of
// the season-pass and daily-task tabs.
#include "platform/engine/SceneObject.h"

namespace home {

// Template name of one special-offer card of the carousel.
inline constexpr const char* kSpecialOfferCard = "ShopSpecialOfferCard";

// Builds under the shop screen's object; registers the card template once.
void BuildShopContent(engine::SceneObject* shopScreen);

}  // namespace home

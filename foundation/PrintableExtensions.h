#pragma once
// The game's own copy of the collection printer the localisation uses.
#include "libs/Localization/PrintableExtensions.h"

namespace ZNT::Extensions {
using PrintableExtensions = ZNT::Localization::Extensions::Printables::PrintableExtensions;
}  // namespace ZNT::Extensions

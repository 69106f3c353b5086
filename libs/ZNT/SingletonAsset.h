#pragma once
// A settings asset reached as a singleton: the one the settings database
// holds for the type (the shipped resource, else the type's defaults).
// Never empty.
#include <memory>

#include "libs/ZNT/ProjectSettingsDatabase.h"

namespace ZNT {

template <class T>
class SingletonAsset {
 public:
  // Asked of the database each time, so it is always the asset the rest of
  // the program sees, also after the database's cache was cleared.
  static std::shared_ptr<T> Instance() { return ProjectSettingsDatabase::LoadOrCreateSettingsAsset<T>(); }
};

}  // namespace ZNT

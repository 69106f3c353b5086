#pragma once
// A settings asset reached as a singleton: the one already loaded through the
// settings database, else a new one with the type's defaults. Never empty.
#include <memory>

#include "libs/ZNT/ProjectSettingsDatabase.h"

namespace ZNT {

template <class T>
class SingletonAsset {
 public:
  static std::shared_ptr<T> Instance() {
    if (!instance_) {
      instance_ = std::dynamic_pointer_cast<T>(ProjectSettingsDatabase::LoadOrCreateSettingsAsset(T::kTypeName));
      if (!instance_) instance_ = std::make_shared<T>();
    }
    return instance_;
  }

 private:
  static inline std::shared_ptr<T> instance_;
};

}  // namespace ZNT

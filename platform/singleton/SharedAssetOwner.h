#pragma once
// The slot of a component that owns a shared asset and is the one place the
// game reads that asset from. The registered owner's asset is the one in
// force; without one (or before it is assigned), the asset given to
// SetFallback (tests and tools), else an empty asset made once and kept for
// the process, so a reader never sees a dangling or missing asset.
#include <memory>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/singleton/SingleInstance.h"

namespace singleton {

template <class Owner, class Asset>
class SharedAssetOwner {
 public:
  using AssetMember = std::shared_ptr<const Asset> Owner::*;
  explicit constexpr SharedAssetOwner(AssetMember member) : member_(member) {}

  Owner* owner() const { return owner_.get(); }
  bool Claim(Owner* self, Rule rule) { return ClaimSingleInstance(owner_, self, rule); }
  bool Release(const Owner* self) { return ReleaseSingleInstance(owner_, self); }

  const Asset& Get() const {
    if (Owner* o = owner_.get(); o && o->*member_) return *(o->*member_);
    if (fallback_) return *fallback_;
    // Made on first use and never destroyed: readers may run during exit.
    static const Asset* empty = new Asset();
    return *empty;
  }
  void SetFallback(std::shared_ptr<const Asset> asset) { fallback_ = std::move(asset); }

 private:
  AssetMember member_;
  engine::Ref<Owner> owner_;
  std::shared_ptr<const Asset> fallback_;
};

}  // namespace singleton

#pragma once
// One replaceable instance per service interface. Get() makes the stand-in on
// first use; tests Set() a recording fake instead.
#include <functional>
#include <memory>
#include <utility>

namespace services {

template <class Interface>
class ServiceSlot {
 public:
  explicit ServiceSlot(std::function<std::unique_ptr<Interface>()> makeDefault)
      : makeDefault_(std::move(makeDefault)) {}
  Interface& Get() {
    if (!instance_) instance_ = makeDefault_();
    return *instance_;
  }
  void Set(std::unique_ptr<Interface> instance) { instance_ = std::move(instance); }
  void Reset() { instance_.reset(); }
  bool HasInstance() const { return static_cast<bool>(instance_); }

 private:
  std::function<std::unique_ptr<Interface>()> makeDefault_;
  std::unique_ptr<Interface> instance_;
};

}  // namespace services

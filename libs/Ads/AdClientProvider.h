#pragma once
// The registry of ad clients by id. The built-in clients are entered at the
// first use; an adapter library may add its own before the library starts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libs/Ads/IAdClient.h"

namespace ZNT::Ads {

class AdClientProvider {
 public:
  struct Entry {
    std::string id;
    std::function<std::unique_ptr<IAdClient>()> create;
  };

  // The (client, id) pairs, built once.
  static const std::vector<Entry>& AvailableAdClientIs();
  static void Register(std::string id, std::function<std::unique_ptr<IAdClient>()> create);
  // The first pair whose id equals `id` (ordinal) makes a new client.
  static bool TryInstantiateAdClient(std::string_view id, std::unique_ptr<IAdClient>& client);
};

}  // namespace ZNT::Ads

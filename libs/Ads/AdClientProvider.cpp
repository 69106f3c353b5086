/*
 * Keeps a list of ad client ids, each with a function that creates the client, and builds one on
 * request. The list starts with the mock, AdMob and IronSource clients, and Register adds more.
 */
#include "libs/Ads/AdClientProvider.h"

#include <mutex>

#include "libs/Ads/AdMob/AdMobClient.h"
#include "libs/Ads/IronSource/IronSourceAdClient.h"
#include "libs/Ads/MockAdClient.h"

namespace ZNT::Ads {
namespace {
std::mutex g_mutex;
std::vector<AdClientProvider::Entry>& Registry() {
  // Created on first use, so Register finds it ready even when called during static initialisation
  // elsewhere.
  static std::vector<AdClientProvider::Entry> entries{
      {MockAdClient::AdClientId, [] { return std::unique_ptr<IAdClient>(std::make_unique<MockAdClient>()); }},
      {AdMob::AdMobClient::AdClientId,
       [] { return std::unique_ptr<IAdClient>(std::make_unique<AdMob::AdMobClient>()); }},
      {IronSource::IronSourceAdClient::AdClientId,
       [] { return std::unique_ptr<IAdClient>(std::make_unique<IronSource::IronSourceAdClient>()); }}};
  return entries;
}
}  // namespace

const std::vector<AdClientProvider::Entry>& AdClientProvider::AvailableAdClientIs() { return Registry(); }

void AdClientProvider::Register(std::string id, std::function<std::unique_ptr<IAdClient>()> create) {
  std::lock_guard lock(g_mutex);
  Registry().push_back({std::move(id), std::move(create)});
}

bool AdClientProvider::TryInstantiateAdClient(std::string_view id, std::unique_ptr<IAdClient>& client) {
  std::function<std::unique_ptr<IAdClient>()> create;
  {
    std::lock_guard lock(g_mutex);
    // The first match wins, so registering an id that is already listed doesn't replace the
    // earlier entry.
    for (const Entry& e : Registry())
      if (e.id == id) {
        create = e.create;
        break;
      }
  }
  // Runs on a copy after the lock is released, so a create function may itself call Register
  // without deadlock.
  client = create ? create() : nullptr;
  return client != nullptr;
}

}  // namespace ZNT::Ads

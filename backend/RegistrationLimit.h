#pragma once
// How many new records one address may create in a window of time. A player
// creates one record per install (a few more when its token is lost), so the
// limit only ever meets a script filling the collection, loopback included:
// a web page the player opens can reach the embedded backend too.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace backend {

class RegistrationLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // perWindow 0: no limit.
  RegistrationLimit(int perWindow, std::chrono::seconds window, size_t maxAddresses = 100000);

  // Whether one more registration from that address may go ahead at `now`;
  // counts it when it may.
  bool Take(std::string_view address, Clock::time_point now = Clock::now());

  // The key an address is counted under: an IPv4 address as it is, an IPv6
  // one by its /64 prefix (one host holds a whole /64).
  static std::string Key(std::string_view address);

 private:
  struct Entry {
    Clock::time_point start;
    int count = 0;
  };
  void MakeRoom(Clock::time_point now);

  int perWindow_;
  std::chrono::seconds window_;
  size_t maxAddresses_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace backend

/*
 * Limits how many registrations one address key gets per window, with a count held in memory for
 * each key. Take does the whole step under the mutex: it finds or starts the key's window, then
 * counts or refuses. The table is bounded, and MakeRoom, which expects the mutex held, frees a
 * place before a new key goes in.
 */
#include "backend/RegistrationLimit.h"

#include <arpa/inet.h>

#include <fmt/format.h>

namespace backend {

RegistrationLimit::RegistrationLimit(int perWindow, std::chrono::seconds window, size_t maxAddresses)
    : perWindow_(perWindow), window_(window), maxAddresses_(std::max<size_t>(1, maxAddresses)) {}

std::string RegistrationLimit::Key(std::string_view address) {
  std::string text(address);
  unsigned char bytes[16];
  if (text.find(':') == std::string::npos || inet_pton(AF_INET6, text.c_str(), bytes) != 1) return text;
  // The first 8 bytes are the /64 prefix: ::1 becomes "v6:" and sixteen zeros. Text that does not
  // parse is its own key.
  std::string key = "v6:";
  for (int i = 0; i < 8; ++i) key += fmt::format("{:02x}", bytes[i]);
  return key;
}

void RegistrationLimit::MakeRoom(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = now - it->second.start >= window_ ? entries_.erase(it) : std::next(it);
  if (entries_.size() < maxAddresses_) return;
  // Still full of live windows (many addresses at once): forget the oldest
  // one rather than refuse an address never seen.
  auto oldest = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.start < oldest->second.start) oldest = it;
  entries_.erase(oldest);
}

bool RegistrationLimit::Take(std::string_view address, Clock::time_point now) {
  if (perWindow_ <= 0) return true;
  std::string key = Key(address);
  std::lock_guard lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (entries_.size() >= maxAddresses_) MakeRoom(now);
    it = entries_.emplace(key, Entry{now, 0}).first;
  } else if (now - it->second.start >= window_) {
    it->second = Entry{now, 0};
  }
  // A refusal changes nothing, so the window still ends on time.
  if (it->second.count >= perWindow_) return false;
  ++it->second.count;
  return true;
}

}  // namespace backend

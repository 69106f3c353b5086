/*
 * Downloads a JSON list of timed events and answers whether an id belongs to the event active now.
 * Init creates the persistent component; its Start asks for a server time reading and starts Load,
 * and a successful download goes through InitEvents, which fills container_ and the lookup lists
 * in prepared_. Both IsAllowed forms find the active event in container_ and read the entry of
 * prepared_ at the same index, so the two must change together. Until a file has been parsed, they
 * refuse whatever id is asked.
 */
#include "foundation/ContentLimitingSystem.h"

#include <algorithm>
#include <chrono>

#include "foundation/StorageCloud.h"
#include "foundation/time/DateText.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/WebRequest.h"

engine::Ref<ContentLimitingSystem> ContentLimitingSystem::instance_;

namespace {

// A function-local static is built on the first call, so a hook can be installed at any point of
// start-up, whatever the order in which globals are initialised.
std::function<int64_t()>& NowHook() {
  static std::function<int64_t()> hook;
  return hook;
}

std::function<void()>& RequestHook() {
  static std::function<void()> hook;
  return hook;
}

int64_t DeviceUtcTicks() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return DateText::kUnixEpochTicks + std::chrono::duration_cast<Ticks>(since).count();
}

// Binary search needs ascending lists; InitEvents sorts them before they are stored.
bool Holds(const std::vector<int>& sorted, int id) { return std::binary_search(sorted.begin(), sorted.end(), id); }

}  // namespace

ContentLimitingSystem* ContentLimitingSystem::Init() {
  if (auto* gate = instance_.get()) return gate;
  engine::SceneObject* object = engine::SceneObject::Create("ContentLimitingSystem");
  engine::MarkPersistent(object);
  auto* gate = object->AddComponent<ContentLimitingSystem>();
  instance_ = gate;
  return gate;
}

void ContentLimitingSystem::SetNowTicks(std::function<int64_t()> nowTicks) { NowHook() = std::move(nowTicks); }

int64_t ContentLimitingSystem::NowTicks() {
  auto& hook = NowHook();
  return hook ? hook() : ServerTime::Now().ticks;
}

void ContentLimitingSystem::SetRequestServerTime(std::function<void()> request) { RequestHook() = std::move(request); }

void ContentLimitingSystem::Start() {
  // An installed request replaces the server clock call. With neither at hand, the download below
  // still starts.
  if (auto& request = RequestHook())
    request();
  else if (ServerTime* clock = ServerTime::Instance())
    clock->GetServerTime();
  StartRoutine("Load", Load());
}

void ContentLimitingSystem::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

// A failed request is only logged: container_ keeps what it had, so on a first load the event
// content stays locked.
engine::Routine ContentLimitingSystem::Load() {
  auto request = net::WebRequest::Get(StorageCloud::limitedcontentURL());
  co_await request->SendAndWait();
  switch (request->result()) {
    case net::WebResult::Success: InitEvents(request->text()); break;
    case net::WebResult::ProtocolError: engine::Log::Error(std::string(TAG) + "HTTP Error: " + request->error()); break;
    default: engine::Log::Error(std::string(TAG) + "Error: " + request->error()); break;
  }
}

void ContentLimitingSystem::InitEvents(std::string_view json) {
  SpecialEventsContainer parsed;
  if (!jsonrec::FromJson(json, parsed)) {
    // A parse that fails halfway may have filled some fields, so begin again from empty.
    // container_ then holds a list without events, which differs from the unset state before the
    // file arrives.
    parsed = SpecialEventsContainer{};
    engine::Log::Error(std::string(TAG) + " [Error] load events");
  }
  prepared_.clear();
  prepared_.reserve(parsed.events.size());
  // One Prepared per event, in file order, because IsAllowed pairs the two lists by index. Sorting
  // works on copies and leaves the parsed events as they came.
  for (const SpecialEvent& e : parsed.events) {
    Prepared p{e.items, e.emotes, e.room_skins, {e.shop.begin(), e.shop.end()}};
    std::sort(p.items.begin(), p.items.end());
    std::sort(p.emotes.begin(), p.emotes.end());
    std::sort(p.roomSkins.begin(), p.roomSkins.end());
    prepared_.push_back(std::move(p));
  }
  container_ = std::move(parsed);
}

// The first match wins and overlapping events are not merged. With the file from
// CreateExampleJSON, items 5 and 11 are allowed on the first day, and 16 and 21 only once that
// event has ended.
const SpecialEvent* ContentLimitingSystem::ActiveEvent(int64_t now) const {
  if (!container_) return nullptr;
  for (const SpecialEvent& e : container_->events)
    if (e.IsActive(now)) return &e;
  return nullptr;
}

bool ContentLimitingSystem::IsAllowed(int id, SpecialEventObjectType type) const {
  const SpecialEvent* e = ActiveEvent(NowTicks());
  if (!e) return false;
  // e points into container_->events, so subtracting the start of the array gives its index: 1 for
  // the second event.
  const Prepared& p = prepared_[static_cast<size_t>(e - container_->events.data())];
  switch (type) {
    case SpecialEventObjectType::ITEM: return Holds(p.items, id);
    case SpecialEventObjectType::EMOTE: return Holds(p.emotes, id);
    case SpecialEventObjectType::ROOM_SKIN: return Holds(p.roomSkins, id);
    case SpecialEventObjectType::SHOP_OFFER: return false;  // shop offers are named by text
  }
  return false;
}

bool ContentLimitingSystem::IsAllowed(std::string_view id, SpecialEventObjectType type) const {
  if (type != SpecialEventObjectType::SHOP_OFFER) return false;
  const SpecialEvent* e = ActiveEvent(NowTicks());
  if (!e) return false;
  const Prepared& p = prepared_[static_cast<size_t>(e - container_->events.data())];
  return p.shop.count(std::string(id)) > 0;
}

std::string ContentLimitingSystem::CreateExampleJSON() {
  const int64_t now = DeviceUtcTicks();
  const int64_t day = int64_t(86400) * DateText::kTicksPerSecond;
  SpecialEventsContainer c;
  c.events.push_back({now,
                      now + day,
                      {5, 11},
                      {2, 8},
                      {66, 67, 68, 69},
                      {"sp_rise_0", "sp_rise_3", "sp_rise_7", "sp_battle_0", "sp_battle_3", "sp_battle_7"}});
  c.events.push_back(
      {now, now + 2 * day, {16, 21}, {13}, {70, 71, 72, 73}, {"sp_global_0", "sp_global_3", "sp_global_7"}});
  return jsonrec::ToJson(c);
}

// The time endpoint's reply body as the clock reads it. The first byte picks
// the reply's status; the rest is the body, which is also read as the date texts that
// downloaded files and the save carry. Pure functions, no state to reset.
#include <string>

#include "foundation/time/DateText.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/ServerTime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the reply's status: mostly success, sometimes not.
  static const long kStatus[] = {200, 200, 204, 299, 301, 404, 502};
  const long status = kStatus[data[0] % (sizeof(kStatus) / sizeof(kStatus[0]))];
  const std::string body(fuzz::Bytes(data + 1, size - 1));

  auto reading = ServerTime::ReadReply(status, body);
  if (reading.value) {
    // The clock's own promise: only 2xx replies, and no reading outside its window.
    FUZZ_CHECK(status >= 200 && status < 300);
    FUZZ_CHECK(!(*reading.value < ServerTime::EarliestReply()));
    FUZZ_CHECK(!(*reading.value > ServerTime::LatestReply()));
    FUZZ_CHECK(reading.refusal.empty());
  } else {
    // A refusal is one of the clock's own reasons, never text from the body.
    const std::string& why = reading.refusal;
    FUZZ_CHECK(why == "no digits" || why == "out of range" || why == "status " + std::to_string(status));
  }

  if (auto exact = DateTime::ParseExact(body)) {
    auto again = DateTime::ParseExact(exact->ToString());
    FUZZ_CHECK(again && *again == *exact);
  }
  if (auto ticks = DateText::Parse(body)) {
    auto again = DateText::Parse(DateText::Format(*ticks));
    FUZZ_CHECK(again && *again == *ticks);
  }
  return 0;
}

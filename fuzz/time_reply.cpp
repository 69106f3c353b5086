// The time endpoint's reply body as the clock reads it. The first byte picks
// the device clock the reply is judged against (a handful of plausible
// instants); the rest is the body, which is also read as the date texts that
// downloaded files and the save carry. Pure functions, no state to reset.
#include <string>

#include "foundation/DateText.h"
#include "foundation/DateTime.h"
#include "foundation/ServerTime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const DateTime kDevice[] = {
      DateTime::FromCivil(2019, 12, 31), DateTime::FromCivil(2020, 1, 1), DateTime::FromCivil(2024, 6, 1, 12),
      DateTime::FromCivil(2038, 1, 19, 3, 14, 8), DateTime::FromCivil(2100, 1, 1)};
  const DateTime device = kDevice[data[0] % (sizeof(kDevice) / sizeof(kDevice[0]))];
  const std::string body(fuzz::Bytes(data + 1, size - 1));

  auto value = ServerTime::ReadReply(true, 200, body, device);
  if (value) {
    // The clock's own promise: no reading before 2020 or past a day ahead.
    FUZZ_CHECK(!(*value < DateTime::FromCivil(2020, 1, 1)));
    FUZZ_CHECK(!(*value > device + TimeSpan::FromDays(1)));
  }
  // A failed request or a non-success status is never a reading.
  FUZZ_CHECK(!ServerTime::ReadReply(false, 200, body, device));
  FUZZ_CHECK(!ServerTime::ReadReply(true, 404, body, device));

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

// The save file's framing (game_data.pso): arbitrary bytes through the
// stream reader and the whole save reader. Pure functions, no state to reset.
#include <string>

#include "foundation/save/GameData.h"
#include "foundation/save/NrbfString.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);

  std::string error;
  auto text = nrbf::ReadString(bytes, &error);
  if (text) {
    // A stream the reader accepts carries a string that fits in it.
    FUZZ_CHECK(text->size() < size);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  // Whatever string we write must read back unchanged.
  auto again = nrbf::ReadString(nrbf::WriteString(bytes));
  FUZZ_CHECK(again && *again == bytes);

  // The loader's own path: stream, then the record's JSON.
  GameDataSO record;
  std::string why;
  if (!GameData::Deserialize(bytes, record, &why)) FUZZ_CHECK(!why.empty());
  return 0;
}

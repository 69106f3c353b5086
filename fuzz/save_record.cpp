// The save record's JSON (GameDataSO through the describe-once reader): any
// text must read without crashing, and whatever was read must write and read
// back to the same text, or the next save would not be the record we hold.
#include <string>

#include "foundation/save/GameData.h"
#include "foundation/save/GameDataSO.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/JsonRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameDataSO record;
  if (!jsonrec::FromJson(fuzz::Bytes(data, size), record)) return 0;

  const std::string written = jsonrec::ToJson(record);
  GameDataSO reread;
  FUZZ_CHECK(jsonrec::FromJson(written, reread));
  FUZZ_CHECK(jsonrec::ToJson(reread) == written);

  // And through the save file's framing.
  GameDataSO loaded;
  FUZZ_CHECK(GameData::Deserialize(GameData::Serialize(record), loaded));
  FUZZ_CHECK(jsonrec::ToJson(loaded) == written);
  return 0;
}

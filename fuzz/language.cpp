// A language file ("Languages/langres-<id>"): the resource record, then every
// entry's text used as the composite format the labels fill with arguments.
// Input that is no language file is tried as one format text, so the format
// reader is explored on its own too. Pure functions, no state to reset.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libs/Localization/CompositeFormat.h"
#include "libs/Localization/LanguageResource.h"
#include "platform/json/JsonRecord.h"

namespace {

const std::vector<std::string>& Args() {
  static const std::vector<std::string> args{"12", "Rexy", "", "a longer argument text"};
  return args;
}

void Format(std::string_view text) {
  std::string error;
  auto out = ZNT::Localization::FormatComposite(text, Args(), error);
  if (!out) FUZZ_CHECK(!error.empty());
  std::string noArgsError;
  (void)ZNT::Localization::FormatComposite(text, {}, noArgsError);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  ZNT::Localization::LanguageResource resource;
  if (!jsonrec::FromJson(input, resource)) {
    Format(input);
    return 0;
  }
  for (const auto& entry : resource.localizedStrings) Format(entry.text);
  // What the manager keeps must write and read back.
  ZNT::Localization::LanguageResource again;
  FUZZ_CHECK(jsonrec::FromJson(jsonrec::ToJson(resource), again));
  FUZZ_CHECK(again.localizedStrings.size() == resource.localizedStrings.size());
  return 0;
}

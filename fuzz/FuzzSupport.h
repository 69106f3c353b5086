#pragma once
// Shared by every harness: the game logs each rejected input, and echoing
// thousands of lines a second to stderr would slow the fuzzer to a crawl and
// bury its own report.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"

namespace fuzz {

inline void QuietLogs() { engine::Log::SetEcho(false); }

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz

// A broken invariant is a finding: trap so libFuzzer keeps the input.
#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) {       \
      __builtin_trap();  \
    }                    \
  } while (0)

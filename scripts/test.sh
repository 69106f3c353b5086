#!/usr/bin/env bash
# Sets up, builds and runs every test.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   scripts/test.sh --tsan       ThreadSanitizer build in build-tsan/ (threaded tests only)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mode="${1:-}"
dir=build; flags=(); filter=(); targets=()
case "$mode" in
  --sanitize) dir=build-asan; flags=(-DPET_SANITIZE=ON -DPET_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  # Only the programs with threaded tests (label "threads", gathered into the
  # thread_tests target by cmake/ThreadTests.cmake) are built and run.
  --tsan) dir=build-tsan; flags=(-DPET_TSAN=ON -DPET_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
          filter=(-L threads); targets=(--target thread_tests) ;;
  "") ;;
  *) echo "unknown option $mode" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
if [ ${#filter[@]} -gt 0 ]; then
  listed=$(ctest --test-dir "$dir" -N "${filter[@]}" | sed -n 's/^Total Tests: //p')
  if [ "${listed:-0}" -eq 0 ]; then echo "no test labelled ${filter[*]} was built" >&2; exit 1; fi
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "${filter[@]}"

#!/usr/bin/env bash
# Fuzzes the game's readers of outside input with libFuzzer (clang, ASan+UBSan).
#   scripts/fuzz.sh                         every harness, 30 s each
#   scripts/fuzz.sh --seconds 60            every harness, 60 s each
#   scripts/fuzz.sh --seconds 10 tables     one harness (see fuzz/*.cpp for names)
# Builds in build-fuzz/ with -DPET_FUZZ=ON; a run of every harness builds the
# whole tree there (libraries, game, tests), so clang's -Werror sees every
# file once, not only what the harnesses link. Each run starts from a temporary
# copy of fuzz/corpus/<name>/, so what the fuzzer finds never lands in the
# repository. A crashing input is kept under build-fuzz/crashes/<name>/, its
# path is printed, and the script exits non-zero. Replay one with
#   build-fuzz/fuzz/fuzz_<name> <crash file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --seconds=*) seconds="${1#--seconds=}"; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) only="$1"; shift ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "--seconds takes whole seconds" >&2; exit 2 ;; esac

bash scripts/setup.sh
# libFuzzer ships with clang's runtime libraries.
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -y
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
CXX_BIN="$(command -v clang++-14 || command -v clang++)"

targets=()
for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
if [ -n "$only" ]; then
  [ -f "fuzz/$only.cpp" ] || { echo "no harness named $only (have: ${targets[*]})" >&2; exit 2; }
  targets=("$only")
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER="$CXX_BIN" -DPET_FUZZ=ON -DPET_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
build=()
if [ -z "$only" ]; then
  build=(all)
else
  for t in "${targets[@]}"; do build+=("fuzz_$t"); done
fi
cmake --build build-fuzz -j "$(nproc)" --target "${build[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export PET_LOG_QUIET=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()
for t in "${targets[@]}"; do
  corpus="$work/$t"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$corpus/"
  crashes="build-fuzz/crashes/$t"
  mkdir -p "$crashes"
  opts=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$crashes/")
  # Per-harness extra flags (a dictionary, a -max_len), one line.
  if [ -f "fuzz/$t.options" ]; then read -r -a extra < "fuzz/$t.options"; opts+=("${extra[@]}"); fi
  echo "== fuzz_$t for ${seconds}s"
  ls "$crashes" | sort > "$work/$t.before"
  log="$work/$t.log"
  status=0
  "build-fuzz/fuzz/fuzz_$t" "${opts[@]}" "$corpus" >"$log" 2>&1 || status=$?
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" "$log" || true
  new="$(ls "$crashes" | sort | comm -13 "$work/$t.before" -)"
  if [ "$status" -ne 0 ] || [ -n "$new" ]; then
    failed+=("$t")
    tail -n 60 "$log"
    for f in $new; do echo "crash input: $PWD/$crashes/$f"; done
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no faults in ${targets[*]}"

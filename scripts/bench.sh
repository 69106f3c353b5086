#!/usr/bin/env bash
# Builds the benchmarks with optimisation, runs every program (one that fails
# does not stop the others) and ends with one table of every result.
# Arguments go to each program (e.g. --benchmark_filter=Idle).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=$(cmake --build build-bench --target help | sed -n 's/^\(bench_[a-z_0-9]*\):.*/\1/p' | sort -u)
cmake --build build-bench -j "$(nproc)" --target $targets dinopet idle_sleep_loop

out=$(mktemp -d "${TMPDIR:-/tmp}/pet-bench-results-XXXXXX")
trap 'rm -rf "$out"' EXIT
failed=0
for b in $(find build-bench/bench -maxdepth 3 -type f -executable -name 'bench_*' | sort); do
  name=$(basename "$b")
  echo "== $b"
  status=0
  "$b" "$@" 2>&1 | tee "$out/$name.txt" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: exit status $status" >>"$out/failures"
    failed=1
  fi
  # A benchmark that could not set itself up reports an error and the
  # program still exits 0: that is a failure too.
  if grep -q "ERROR OCCURRED" "$out/$name.txt"; then
    echo "$name: $(grep -c 'ERROR OCCURRED' "$out/$name.txt") benchmark runs reported an error" >>"$out/failures"
    failed=1
  fi
done

echo
echo "== Summary"
printf '%-18s %-58s %14s %14s %12s  %s\n' program benchmark time cpu iterations counters
for f in "$out"/bench_*.txt; do
  name=$(basename "$f" .txt)
  # Result lines start with the benchmark's name; an error line carries the
  # error in place of the figures.
  awk -v prog="$name" '
    /^BM_/ {
      if ($0 ~ /ERROR OCCURRED/) {
        msg = $0; sub(/^[^ ]+ +/, "", msg)
        printf "%-18s %-58s %s\n", prog, $1, msg
        next
      }
      extra = ""
      for (i = 7; i <= NF; ++i) extra = extra " " $i
      printf "%-18s %-58s %11s %-2s %11s %-2s %12s %s\n", prog, $1, $2, $3, $4, $5, $6, extra
    }' "$f"
done
echo
bash scripts/idle-cost.sh build-bench/app/dinopet || echo "idle-cost: failed"
if [ -f "$out/failures" ]; then
  echo
  echo "== Programs that failed"
  cat "$out/failures"
fi
exit "$failed"

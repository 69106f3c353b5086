#!/usr/bin/env bash
# Builds the benchmarks with optimisation and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=$(cmake --build build-bench --target help | sed -n 's/^\(bench_[a-z_0-9]*\):.*/\1/p' | sort -u)
cmake --build build-bench -j "$(nproc)" --target $targets
for b in $(find build-bench/bench -maxdepth 3 -type f -executable -name 'bench_*' | sort); do
  echo "== $b"; "$b" "$@"
done

#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each of them.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 20)
#        scripts/fuzz.sh --runs N                 N inputs per target from a fixed seed (repeatable;
#                                                 the test script uses it)
# Each target starts from its seeds in the source tree: fuzz/<area>/corpus/<name>/ when the area
# holds several targets, else fuzz/<area>/corpus/. A target without seeds is an error.
# The corpus each target grows stays in build-fuzz/corpus/ for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=(-max_total_time="${1:-20}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="${2:?}" -seed=1); fi
build=${ORV_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_BENCH=OFF >/dev/null
targets=$(ninja -C "$build" -t targets all | sed -n 's/^\(fuzz_[a-z0-9_]*\): phony$/\1/p' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
ninja -C "$build" $targets >/dev/null
for t in $targets; do
  exe=$(find "$build/fuzz" -type f -name "$t" -perm -u+x | head -n 1)
  area=$(basename "$(dirname "$exe")")
  seeds="$root/fuzz/$area/corpus/${t#fuzz_}"
  [ -d "$seeds" ] || seeds="$root/fuzz/$area/corpus"
  if [ -z "$(find "$seeds" -maxdepth 1 -type f 2>/dev/null | head -n 1)" ]; then
    echo "fuzz target $t has no seeds (looked in fuzz/$area/corpus/${t#fuzz_}/ and fuzz/$area/corpus/)"
    exit 1
  fi
  # Long enough for the largest seed, so that no seed is cut short (real programs run to ~100 KB).
  largest=$(find "$seeds" -maxdepth 1 -type f -printf '%s\n' | sort -n | tail -n 1)
  max_len=$((largest > 65536 ? largest : 65536))
  corpus="$build/corpus/$t"
  log="$build/$t.log"
  mkdir -p "$corpus"
  if ! "$exe" "${limit[@]}" -max_len="$max_len" "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz target $t failed (log: $log)"
    exit 1
  fi
  echo "fuzz $t: $(grep -E '^Done [0-9]+ runs' "$log" || echo finished) from $(find "$seeds" -maxdepth 1 -type f | wc -l) seeds"
done

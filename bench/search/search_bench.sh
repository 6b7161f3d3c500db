#!/usr/bin/env bash
# The file search against find and grep on the same data (see search_bench.cpp for the options).
#
#   bench/search/search_bench.sh [BUILD_DIR] [bench_search options...]
#       ours and the host tool in alternating rounds; medians and ratios (default: 35,000 names,
#       500 MB of text in 5,000 files, 5 rounds), the data in a temporary folder deleted after
#
# BUILD_DIR defaults to build-release (scripts/test.sh builds it with the benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
shift $(( $# < 1 ? $# : 1 ))
exe="$build/bench/search/bench_search"
[ -x "$exe" ] || { echo "no $exe: build it first (ninja -C $build bench_search)"; exit 1; }
exec "$exe" "$@"

#!/usr/bin/env bash
# The copy and delete engines against the host tools, and the system calls they make per file.
#
#   bench/fileops/fileops_bench.sh [BUILD_DIR] times [bench_fileops options...]
#       ours and the host tool in alternating rounds on the same data; medians and ratios
#       (default: a 1 GiB file, a tree of 20,000 files, 5 rounds; see bench_fileops.cpp)
#   bench/fileops/fileops_bench.sh [BUILD_DIR] syscalls [FILES]
#       one tree copy (dates kept) and one delete of a tree of FILES files (default 2,000) under
#       strace, counting only the engine's own calls (between the bench's trace marks), per file
#
# BUILD_DIR defaults to build-release (scripts/test.sh builds it with the benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
what=${2:-times}
shift $(( $# < 2 ? $# : 2 ))
exe="$build/bench/fileops/bench_fileops"
[ -x "$exe" ] || { echo "no $exe: build it first (ninja -C $build bench_fileops)"; exit 1; }

case "$what" in
times)
  exec "$exe" "$@"
  ;;
syscalls)
  files=${1:-2000}
  command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for part in tree delete; do
    # No -f: the host tools the bench starts for its set-up are not traced.
    strace -o "$work/$part.trace" "$exe" --only "$part" --files "$files" --rounds 1 --engine-only 1 >/dev/null
    python3 - "$work/$part.trace" "$part" "$files" <<'PY'
import collections, re, sys
path, part, files = sys.argv[1], sys.argv[2], int(sys.argv[3])
counts, inside = collections.Counter(), False
for line in open(path, errors="replace"):
    if 'write(-1, "orv-begin"' in line:
        inside = True
        continue
    if 'write(-1, "orv-end"' in line:
        inside = False
        continue
    m = re.match(r"(\w+)\(", line)
    if inside and m:
        counts[m.group(1)] += 1
total = sum(counts.values())
title = {"tree": "tree copy, dates kept", "delete": "tree delete"}[part]
print(f"{title}: {files} files, {total} system calls, {total / files:.2f} per file")
for name, n in counts.most_common():
    print(f"  {name:<16} {n:>8}  {n / files:6.2f} per file")
PY
  done
  ;;
*)
  echo "usage: $0 [BUILD_DIR] times|syscalls [...]"; exit 2
  ;;
esac

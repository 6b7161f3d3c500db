#!/usr/bin/env bash
# Fails when a C or C++ file of the repository is not laid out as .clang-format says, and names it.
# `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format --dry-run --Werror 2>/tmp/orv-format.$$; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: error' /tmp/orv-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/orv-format.$$
  echo "run scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/orv-format.$$
echo "format: ${#files[@]} files as .clang-format says"

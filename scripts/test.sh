#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DORV_TESTS=ON -DORV_BENCH=ON
build=${ORV_BUILD_DIR:-$root/build}
# A short, repeatable pass of every fuzz target under the sanitizers.
"$root/scripts/fuzz.sh" --runs 3000
ctest --test-dir "$build" --output-on-failure -j2

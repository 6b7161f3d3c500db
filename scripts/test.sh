#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DORV_TESTS=ON -DORV_BENCH=OFF
build=${ORV_BUILD_DIR:-$root/build}
# The benchmarks build in the Release type: what they measure is the optimised program, and the
# Release type keeps building with every warning an error.
ORV_BUILD_DIR=${ORV_RELEASE_BUILD_DIR:-$root/build-release} \
  "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=ON
# A short, repeatable pass of every fuzz target under the sanitizers.
"$root/scripts/fuzz.sh" --runs 3000
ctest --test-dir "$build" --output-on-failure -j2

#!/usr/bin/env bash
# Installs what is missing, builds Orvantex and runs it; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DORV_TESTS=OFF -DORV_BENCH=OFF
build=${ORV_BUILD_DIR:-$root/build}
if [ -x "$build/orvantex" ]; then
  exec "$build/orvantex" "$@"
fi
# Until the desktop session lands, the graphics sampler is what there is to run.
exec "$build/orvantex-gdi-demo" "${@:-$root/out/gdi-demo.png}"

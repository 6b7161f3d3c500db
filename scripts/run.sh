#!/usr/bin/env bash
# Installs what is missing, builds Orvantex and runs it; arguments go to the orvantex program
# (see docs/automation.md). Without arguments it shows the desktop: in an X11 window when a
# display is there, else headless through the reference script, whose screenshot lands in
# out/desktop.png. Until the main program is built in, the desktop runs the demo program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DORV_TESTS=OFF -DORV_BENCH=OFF
build=${ORV_BUILD_DIR:-$root/build}
if (($#)); then
  exec "$build/orvantex" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/orvantex" DEMO
fi
mkdir -p "$root/out"
sed 's|screenshot "docs/images/desktop.png"|screenshot "out/desktop.png"|' "$root/docs/scripts/desktop.script" >"$root/out/desktop.script"
cd "$root"
"$build/orvantex" --headless --clock "1994-06-01 09:00:00" --script out/desktop.script
echo "No display: ran the desktop headless; its picture is out/desktop.png"

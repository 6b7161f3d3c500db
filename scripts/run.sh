#!/usr/bin/env bash
# Installs what is missing, builds Orvantex and runs it; arguments go to the orvantex program
# (see docs/automation.md). Without arguments it starts Orvantex: in an X11 window when a display
# is there, else headless on a fresh system drive in out/drive_c, with a screenshot of the main
# window in out/orvantex.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DORV_TESTS=OFF -DORV_BENCH=OFF
build=${ORV_BUILD_DIR:-$root/build}
if (($#)); then
  exec "$build/orvantex" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/orvantex"
fi
mkdir -p "$root/out"
rm -rf "$root/out/drive_c"
mkdir -p "$root/out/drive_c"
# A fresh drive: the first start says it creates the settings file, and the box is answered.
cat >"$root/out/orvantex.script" <<'SCRIPT'
run "ORVANTEX.EXE"
answer "OK"
screenshot "out/orvantex.png"
command "Orvantex" 501
SCRIPT
cd "$root"
"$build/orvantex" --headless --drive "C:=$root/out/drive_c" --clock "1994-06-01 09:00:00" --script out/orvantex.script
echo "No display: ran Orvantex headless; its picture is out/orvantex.png"

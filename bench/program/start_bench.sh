#!/usr/bin/env bash
# Start to an idle main window and end, as whole headless sessions of the orvantex executable:
# once on a system drive with an empty clipboard history and no saved paths, once with a full
# history (99 text entries) and 100 saved directory paths. The two kinds of run alternate; the
# script prints the median wall time of each and their ratio.
#
#   bench/program/start_bench.sh [BUILD_DIR] [ROUNDS]     (default build-release, 21 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
rounds=${2:-21}
exe="$build/orvantex"
[ -x "$exe" ] || { echo "no $exe: build it first (scripts/build.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/first.script" <<'SCRIPT'
run "ORVANTEX.EXE"
answer "OK"
idle
command "Orvantex" 501
SCRIPT
cat >"$work/start.script" <<'SCRIPT'
run "ORVANTEX.EXE"
idle
command "Orvantex" 501
SCRIPT

# Two drives made by a first run (which writes the default settings file).
for kind in empty full; do
  mkdir -p "$work/$kind"
  "$exe" --headless --drive "C:=$work/$kind" --script "$work/first.script" >/dev/null 2>&1
done
for i in $(seq -w 0 99); do mkdir -p "$work/full/DIR$i"; done
# The full drive: depth 99, 99 text entries of 1,000 to 3,000 bytes, 100 saved paths.
python3 - "$work/full" <<'PY'
import pathlib, re, sys
drive = pathlib.Path(sys.argv[1])
ini = next(p for p in (drive / "WINDOWS").iterdir() if p.name.lower() == "orvantex.ini")
data = ini.read_bytes()
head, _, _ = data.partition(b"[Clipboard]")
head = re.sub(rb"Entries = [^\r]*", b"Entries = 99", head)
for i in range(100):
    value = b"PathSpec%02d=c:\\dir%02d" % (i, i)
    head = re.sub(rb"PathSpec%02d=[^\r]*" % i, lambda _: value, head)
body = bytearray()
for n in range(1, 100):
    text = (b"entry %d: " % n + b"the quick brown fox jumps over the lazy dog. " * (20 + n % 40))[: 1000 + 20 * n]
    d = text + b"\0\0"
    src = b"Notepad - NOTES.TXT<<Notepad - NOTES.TXT"
    body += b"\r\n[%02d]<%05d>[" % (n, len(d)) + d + b"]\r\n\x01   <%05d>[" % len(src) + src + b"]"
ini.write_bytes(head + b"[Clipboard]" + bytes(body))
PY

# Timed from Python, so that no shell start-up of a timing helper counts.
python3 - "$exe" "$work" "$rounds" <<'PY'
import statistics, subprocess, sys, time
exe, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = {"empty": [], "full": []}
for _ in range(rounds):
    for kind in times:
        t = time.perf_counter()
        subprocess.run([exe, "--headless", "--drive", f"C:={work}/{kind}", "--script", f"{work}/start.script"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times[kind].append(time.perf_counter() - t)
e, f = (statistics.median(times[k]) * 1000 for k in ("empty", "full"))
print(f"start to idle and end, empty history:            median {e:6.1f} ms ({rounds} runs)")
print(f"start to idle and end, 99 entries and 100 paths: median {f:6.1f} ms ({rounds} runs)")
print(f"ratio full/empty: {f / e:.2f}")
PY

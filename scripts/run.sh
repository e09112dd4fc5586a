#!/usr/bin/env bash
# Installs what is missing, builds, and starts Candlework Basic Lighting.
# Without a display it runs the program for a few seconds under Xvfb and
# saves a picture of its window instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target candlework_basic_lighting >/dev/null
bin="$root/build/default/bin"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$bin"
  exec ./candlework_basic_lighting
fi

picture="$root/build/candlework_basic_lighting.png"
echo "No display found: running the program under Xvfb for a few seconds."
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash -c '
  set -e
  cd "$1"
  ./candlework_basic_lighting &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name "^Candlework_Basic_Lighting\$" | head -n 1)
  xdotool windowfocus --sync "$window"
  xdotool key r r r r r r s   # rendering type 7 on cubes: everything at once
  sleep 3
  import -window "$window" "$2"
  xdotool key Escape
  wait "$pid"
' capture "$bin" "$picture"
echo "A picture of the window is in $picture"

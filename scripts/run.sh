#!/usr/bin/env bash
# Installs what is missing, builds, and starts Candlework Basic Lighting with
# the options given to it.
# Without a display it draws one picture of the window under Xvfb instead
# (--screenshot) and says where it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target candlework_basic_lighting >/dev/null
bin="$root/build/default/bin"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$bin"
  exec ./candlework_basic_lighting --panel "$@"
fi

picture="$root/build/candlework_basic_lighting.png"
echo "No display found: drawing one picture under Xvfb."
# Rendering type 7 on the cubes shows everything at once; the fixed time
# gives the same pose on every run. Options given to this script come after
# these and win.
cd "$bin"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ./candlework_basic_lighting --panel --type 7 --cubes --time 2.5 "$@" --screenshot "$picture"
echo "A picture of the window is in $picture"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts Candlework Basic Lighting with
# the options given to it, from the directory the script was started in (the
# program finds its run data beside itself), so that paths given to it mean
# what they say.
# Without a display it draws one picture of the window under Xvfb instead
# (--screenshot: the one given, else build/candlework_basic_lighting.png) and
# says where it is, once it is saved.
set -euo pipefail
here="$PWD"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target candlework_basic_lighting >/dev/null
program="$root/build/default/bin/candlework_basic_lighting"
cd "$here"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program" --panel "$@"
fi

# The picture the options ask for, if any; the last one counts, as in the
# program, and nothing after a lone -- is an option.
picture=""
args=("$@")
for ((at = 0; at < ${#args[@]}; at++)); do
  case "${args[at]}" in
    --) break ;;
    --screenshot=*) picture="${args[at]#--screenshot=}" ;;
    --screenshot) picture="${args[at + 1]:-}" ;;
  esac
done
shot=()
if [ -z "$picture" ]; then
  picture="$root/build/candlework_basic_lighting.png"
  shot=(--screenshot "$picture")
fi

echo "No display found: running it under Xvfb, to save a picture of its window."
# Rendering type 7 on the cubes shows everything at once; the fixed time
# gives the same pose on every run. Options given to this script come after
# these and win.
before="$(stat -c '%i %y %s' -- "$picture" 2>/dev/null || true)"
status=0
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$program" --panel --type 7 --cubes --time 2.5 "$@" "${shot[@]}" || status=$?
# Only a picture written by this run counts: --help, --version and a refused
# or failed run save none, and leave an older picture as it was.
after="$(stat -c '%i %y %s' -- "$picture" 2>/dev/null || true)"
if [ "$status" -eq 0 ] && [ -n "$after" ] && [ "$after" != "$before" ]; then
  echo "A picture of the window is in $(realpath -- "$picture")"
fi
exit "$status"

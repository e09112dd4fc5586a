#!/usr/bin/env bash
# Installs what is missing, builds the program for the browser (WebAssembly
# and WebGL 2) into build/web/, and serves its page on 127.0.0.1, printing
# the address. Without a display it loads the page in headless chromium
# instead and saves a picture of it: build/web/candlework_basic_lighting_web.png.
# --serve serves the page even without a display; CANDLEWORK_WEB_PORT picks
# the port (8080 unless set, a free one when that is taken).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web --parallel "$(nproc)" >/dev/null
page="$root/build/web/page"

if [ "${1:-}" = "--serve" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
  exec node tools/web_server.mjs "$page" "${CANDLEWORK_WEB_PORT:-8080}"
fi

picture="$root/build/web/candlework_basic_lighting_web.png"
echo "No display found: loading the page in headless chromium."
node tools/web_picture.mjs "$page" "$picture"
echo "A picture of the page is in $picture"
echo "To serve the page anyway (for a browser elsewhere): scripts/web.sh --serve"

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need;
# does nothing when they are all there already.
# "install-deps.sh web" adds what the browser build and its tests need: the
# emscripten compiler, chromium, and the page tools' npm packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  # build
  cmake g++ make pkg-config libglfw3-dev python3-glad libstb-dev
  # tests and benchmarks
  libgtest-dev libbenchmark-dev python3 python3-numpy libx11-dev glslang-tools clang clang-format libclang-rt-14-dev valgrind
  # a display without a screen, a software OpenGL, and the tools that drive and capture a window
  xvfb xauth x11-utils xdotool libgl1-mesa-dri imagemagick
)
if [ "${1:-}" = "web" ]; then
  # Debian's emscripten works offline with its own prebuilt libraries.
  packages+=(emscripten chromium)
  # The machine's own Node.js and npm serve when it has them.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# puppeteer-core and pngjs, as package-lock.json pins them; npm ci again
# only when the lock has changed since the last install.
if [ "${1:-}" = "web" ] && ! cmp -s "$root/package-lock.json" "$root/node_modules/.package-lock.json.installed"; then
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$root/package-lock.json" "$root/node_modules/.package-lock.json.installed"
fi

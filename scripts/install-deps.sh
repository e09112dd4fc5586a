#!/usr/bin/env bash
# Installs the Debian packages that building and running need; does nothing
# when they are all there already. Each word adds a set:
#     scripts/install-deps.sh              # build and run (scripts/run.sh)
#     scripts/install-deps.sh --test       # and test (scripts/bench.sh)
#     scripts/install-deps.sh web          # and the browser build (scripts/web.sh): the emscripten
#                                          # compiler, chromium, and the page tools' npm packages
#     scripts/install-deps.sh --test web   # everything (scripts/test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

test=0
web=0
for word in "$@"; do
  case "$word" in
    --test) test=1 ;;
    web) web=1 ;;
    *)
      echo "usage: $0 [--test] [web]" >&2
      exit 2
      ;;
  esac
done

packages=(
  # build
  cmake g++ make pkg-config libglfw3-dev python3-glad libstb-dev libimgui-dev libtinyobjloader-dev
  # run: a software OpenGL where there is no other, and, for a machine
  # without a display, a display without a screen (the program saves its
  # own picture there)
  libgl1-mesa-dri x11-utils xvfb xauth
)
if [ "$test" = 1 ]; then
  packages+=(
    # tests and benchmarks
    libgtest-dev libbenchmark-dev python3 python3-numpy python3-xlib libx11-dev glslang-tools clang clang-format libclang-rt-14-dev valgrind
    # the tools that drive a window and read its pictures
    xdotool imagemagick
    # a window manager for minimising and focus, the desktop entry's and the
    # software centres' listing's checkers, what cpack needs for the Debian
    # package's dependencies, and the package's checker
    twm desktop-file-utils appstream dpkg-dev file lintian
    # the GL call tracer that checks a frame with the panel closed
    apitrace
  )
fi
if [ "$web" = 1 ]; then
  # Debian's emscripten works offline with its own prebuilt libraries.
  packages+=(emscripten chromium)
  # The machine's own npm serves when it has one.
  command -v npm >/dev/null || packages+=(npm)
fi
if [ "$test" = 1 ] || [ "$web" = 1 ]; then
  # Node.js runs the page server's tests (under CTest) and the page's; the
  # machine's own serves when it has one.
  command -v node >/dev/null || packages+=(nodejs)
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
if [ "$web" = 1 ] && ! cmp -s "$root/package-lock.json" "$root/node_modules/.package-lock.json.installed"; then
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$root/package-lock.json" "$root/node_modules/.package-lock.json.installed"
fi

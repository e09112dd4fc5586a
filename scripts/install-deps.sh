#!/usr/bin/env bash
# Installs the Debian packages that building and running need; with --test,
# also those the tests, the benchmarks and the Debian package need. Does
# nothing when they are all there already.
#     scripts/install-deps.sh          # build and run (scripts/run.sh)
#     scripts/install-deps.sh --test   # and test (scripts/test.sh, scripts/bench.sh)
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config libglfw3-dev python3-glad libstb-dev
  # run: a software OpenGL where there is no other, and, for a machine
  # without a display, a display without a screen and the tools that drive
  # and capture a window
  libgl1-mesa-dri x11-utils xvfb xauth xdotool imagemagick
)
case "${1:-}" in
  "") ;;
  --test)
    packages+=(
      # tests and benchmarks
      libgtest-dev libbenchmark-dev python3 python3-numpy libx11-dev glslang-tools clang clang-format libclang-rt-14-dev valgrind
      # a window manager for minimising and focus, the desktop entry's checker,
      # and what cpack needs for the Debian package's dependencies
      twm desktop-file-utils dpkg-dev file
    )
    ;;
  *)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

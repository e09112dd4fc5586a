#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need;
# does nothing when they are all there already.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config libglfw3-dev python3-glad libstb-dev
  # tests and benchmarks
  libgtest-dev libbenchmark-dev python3 python3-numpy libx11-dev glslang-tools clang clang-format libclang-rt-14-dev valgrind
  # a display without a screen, a software OpenGL, and the tools that drive and capture a window
  xvfb xauth x11-utils xdotool libgl1-mesa-dri imagemagick
)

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

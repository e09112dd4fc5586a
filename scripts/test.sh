#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build
# first, then the AddressSanitizer + UndefinedBehaviorSanitizer build.
# GL and end-to-end tests need an X server; without one, Xvfb provides it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh --test
jobs="$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local preset=$1
  # No warning may stand in our code: the tests build with warnings as errors.
  # A tree first configured by scripts/run.sh, before the test packages were
  # there, has the tests and benchmarks switched off: switch them on.
  cmake --preset "$preset" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON \
    -DCANDLEWORK_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
}

# The libFuzzer targets need clang; each runs for a bounded time and
# prints the executions it reached.
run_fuzz() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --parallel "$jobs" --target shader_sources_fuzzer image_decode_fuzzer
  ctest --preset fuzz --parallel "$jobs"
}

# -noreset: the server would otherwise reset whenever its last client leaves,
# and a test connecting during that reset fails to open the display.
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

run_suite default
run_suite asan
run_fuzz

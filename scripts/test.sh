#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build
# first, then the AddressSanitizer + UndefinedBehaviorSanitizer build, then
# the browser build with its page in headless chromium, then the bounded fuzz
# runs. GL and end-to-end tests need an X server; without one, Xvfb provides it.
#
# Each step writes its whole output to a log in build/logs/, and the console
# gets one line a step; a failing step shows its log. The last lines are the
# results of the suites.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh --test web
jobs="$(nproc)"

# The options the sanitizer build's programs need whoever starts them are
# built into them (tests/sanitizer/asan_default_options.c); these add to them.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# -noreset: the server would otherwise reset whenever its last client leaves,
# and a test connecting during that reset fails to open the display.
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

logs="$root/build/logs"
mkdir -p "$logs"
results=()
failed=0

# Runs a build step with its output in a log; a failure shows the log's end
# and stops, since nothing after it could run.
build_step() {
  local log=$1
  shift
  echo "$* (log: ${log#"$root"/})"
  if ! "$@" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "FAILED: $*"
    exit 1
  fi
}

# Runs a test preset with its output in a log and notes its summary line; a
# failure shows the whole log, whose end names the tests that failed.
test_step() {
  local preset=$1 log="$logs/$1-tests.log" summary passed=1
  echo "ctest --preset $preset (log: ${log#"$root"/})"
  ctest --preset "$preset" --parallel "$jobs" >"$log" 2>&1 || passed=0
  summary=$(grep -E 'tests passed' "$log" | tail -n 1 || true)
  if ((passed)); then
    results+=("$preset: $summary")
  else
    cat "$log"
    results+=("$preset: FAILED: ${summary:-see the log}")
    failed=1
  fi
}

run_suite() {
  local preset=$1
  # No warning may stand in our code: the tests build with warnings as errors.
  # A tree first configured by scripts/run.sh, before the test packages were
  # there, has the tests and benchmarks switched off: switch them on.
  build_step "$logs/$preset-configure.log" cmake --preset "$preset" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DBUILD_TESTING=ON -DCANDLEWORK_BUILD_BENCHMARKS=ON
  build_step "$logs/$preset-build.log" cmake --build --preset "$preset" --parallel "$jobs"
  test_step "$preset"
}

# The browser build, with warnings as errors too, and its page driven in
# headless chromium by node's own test runner; their counts go with the
# results. The tests of the server that serves it need no browser build and
# run under CTest (label web-server), with the suites above.
run_web() {
  build_step "$logs/web-configure.log" cmake --preset web -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  build_step "$logs/web-build.log" cmake --build --preset web --parallel "$jobs"
  local log="$logs/web-tests.log" passed failed_count
  local tests=(tests/web/page.test.mjs)
  echo "node --test ${tests[*]} (log: ${log#"$root"/})"
  local status=0
  node --test "${tests[@]}" >"$log" 2>&1 || status=$?
  passed=$(awk '/^# pass / { print $3 }' "$log")
  failed_count=$(awk '/^# fail / { print $3 }' "$log")
  if [ "$status" -eq 0 ]; then
    results+=("web: ${passed:-0} passed, ${failed_count:-0} failed")
  else
    cat "$log"
    results+=("web: FAILED: ${passed:-0} passed, ${failed_count:-?} failed")
    failed=1
  fi
}

# The libFuzzer targets need clang; each runs for a bounded time, and the
# executions it reached go with the results.
run_fuzz() {
  build_step "$logs/fuzz-configure.log" cmake --preset fuzz
  build_step "$logs/fuzz-build.log" cmake --build --preset fuzz --parallel "$jobs" \
    --target shader_sources_fuzzer image_decode_fuzzer model_file_fuzzer
  test_step fuzz
  local executions
  # In the verbose log every line of a test starts with its number.
  executions=$(awk '/Test command: .*fuzzer/ { sub(/.*\//, "", $4); name[$1] = $4 }
                    /stat::number_of_executed_units/ { runs[$1] = $NF }
                    END { for (n in runs) printf "%s%s %s runs", (done++ ? ", " : ""), name[n], runs[n] }' \
    "$logs/fuzz-tests.log")
  results+=("fuzz executions: ${executions:-none counted}")
}

run_suite default
run_suite asan
run_web
run_fuzz

echo
echo "Results (whole logs in ${logs#"$root"/}/):"
printf '  %s\n' "${results[@]}"
exit "$failed"

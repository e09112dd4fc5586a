#!/usr/bin/env bash
# Builds the benchmarks and runs them, under Xvfb when there is no display.
# Extra arguments go to the benchmark (e.g. --rounds=20, --benchmark_filter=Startup).
# llvmpipe's thread count is LP_NUM_THREADS, 2 unless set: the figures of
# docs/performance.md were taken with 2.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh --test
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

cmake --preset default -DCANDLEWORK_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset default --parallel "$(nproc)" --target candlework_bench >/dev/null
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
echo "Machine: $(nproc) processors; $(lscpu | sed -n 's/^Model name: *//p')"
exec build/default/bench/candlework_bench "$@"

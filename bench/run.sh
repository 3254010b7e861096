#!/usr/bin/env bash
# Installs what is missing, builds the benchmark and runs it, which takes about three minutes.
# Arguments go to Google Benchmark, for example --benchmark_filter=fir.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages libbenchmark-dev libitpp-dev libliquid-dev liblua5.4-dev

build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DVORLAN_BENCH=ON
cmake --build "$build" --target vorlan_bench

display=()
[[ -n ${DISPLAY-}${WAYLAND_DISPLAY-} ]] || display=(xvfb-run --auto-servernum)
exec "${display[@]}" "$build/bench/vorlan_bench" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the three fuzzers and runs them side by side: scripts/fuzz.sh [SECONDS]
# Their logs, their findings and the inputs that they have gathered stay in build-fuzz/runs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages clang libclang-rt-14-dev llvm

seconds=${1:-600}
build=build-fuzz
cmake -S . -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVORLAN_FUZZ=ON
cmake --build $build --target fuzzers

# Every input gets a new folder, which is much faster in memory.
TMPDIR=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
export TMPDIR
export ASAN_OPTIONS=${ASAN_OPTIONS-quarantine_size_mb=8:malloc_context_size=2:handle_abort=1}  # twice as fast
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$TMPDIR"' EXIT

declare -A processes
for target in lists data sources; do
    run=$build/runs/$target
    mkdir -p $run/corpus
    VORLAN_SEEDS=$run/corpus $build/tests/fuzz/fuzz_$target $run/corpus -artifact_prefix=$run/ \
        -max_total_time="$seconds" -timeout=60 -malloc_limit_mb=256 -max_len=20000 -entropic=0 2>$run/log &
    processes[$target]=$!
done

status=0
for target in lists data sources; do
    log=$build/runs/$target/log
    if wait "${processes[$target]}"; then
        echo "$target: $(grep DONE $log)"
    else
        echo "$target: FAILED, see $log"
        status=1
    fi
done
exit $status

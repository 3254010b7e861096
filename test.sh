#!/usr/bin/env bash
# Installs what is missing, builds Vorlan and runs all tests. Arguments are passed to CMake;
# BUILD_DIR names another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages

build=${BUILD_DIR:-build}
[[ -f $build/CMakeCache.txt ]] || export CMAKE_GENERATOR=Ninja
cmake -S . -B "$build" -DVORLAN_TESTS=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --parallel "$(nproc)" --output-on-failure --no-tests=error

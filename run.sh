#!/usr/bin/env bash
# ./run.sh [LIST.cmd]: installs what is missing, builds Vorlan, translates the list and runs it.
# Without a display the plots become PNG files. BUILD_DIR names another build folder than build/.
set -euo pipefail
root=$(dirname "$(realpath "$0")")

list=${1:-$root/examples/qam16.cmd}
if (($# > 1)) || [[ ! -f $list ]]; then
    echo "usage: $0 [LIST.cmd], for example $(dirname "$0")/examples/qpsk.cmd" >&2
    exit 2
fi
[[ $list == */* ]] || list=./$list

source "$root/scripts/packages.sh"
install_packages

build=$(cd "$root" && realpath -m "${BUILD_DIR:-build}")
[[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target program

if [[ ${list^^} != *.RUN ]]; then
    "$build/bin/trev" "$list"
    list=${list%.*}.RUN
fi

if [[ -n ${WAYLAND_DISPLAY-} ]] || xdotool getdisplaygeometry &>/dev/null; then
    exec "$build/bin/vorlan" "$list"
fi
echo "There is no display, so Vorlan runs on a virtual one and its plots are saved as pictures."
exec "$root/scripts/run_unattended.sh" "$build/bin/vorlan" "$list" "$build/plots"

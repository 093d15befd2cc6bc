#!/bin/bash
# Installs what is missing, builds the program with its libraries and the
# simulated scanner (no tests, no benchmarks) and starts PelmorScan with the
# simulated scanner as its default device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmorscan-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target PelmorScan sane-tavsanesim

export SANE_CONFIG_DIR=$build/sane.d
export LD_LIBRARY_PATH=$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
exec "$build/bin/PelmorScan" "$@"

#!/bin/bash
# Configures and builds the whole tree into build/ (or $NY_BUILD_DIR), with
# $NY_JOBS jobs (all processors by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build}
jobs=${NY_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" --parallel "$jobs"

#!/bin/bash
# Builds the tree with ThreadSanitizer into build-tsan/ (or $NY_BUILD_DIR) and
# runs the tests of the program, the scan library and the widgets there.
# Arguments go to ctest, e.g. -R scanner2_ to run fewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build-tsan}
jobs=${NY_JOBS:-$(nproc)}

export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmorscan-ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DNY_SANITIZE_THREAD=ON -DNY_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" -R '^(scanner2|saneuser|widgets)_' "$@"

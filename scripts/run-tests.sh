#!/bin/bash
# Installs what is missing, builds everything and runs every test; then every
# test again, the program's offscreen too, under AddressSanitizer and
# UndefinedBehaviorSanitizer (all but the installed layout, which the first run checks).
# NY_JOBS sets the number of build and test jobs (all processors by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${NY_JOBS:-$(nproc)}
export NY_JOBS=$jobs
"$root/scripts/install-deps.sh"

export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmorscan-ccache}
# Objects are shared between clones of the tree: paths below it are hashed relative.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
# Line tables are all the tests' reports need; full debug information makes
# the two builds a fifth slower on the 2 cores they must fit in.
lines_only=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1)
NY_BUILD_DIR=$root/build "$root/scripts/build.sh" "${lines_only[@]}"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
# The Debian packages, where the tools to make them are.
if command -v dpkg-deb >/dev/null; then
    NY_BUILD_DIR=$root/build "$root/scripts/package.sh"
fi

NY_BUILD_DIR=$root/build-sanitize "$root/scripts/build.sh" "${lines_only[@]}" \
    -DNY_SANITIZE=ON -DNY_BUILD_GUI=ON -DNY_BUILD_APP=ON -DNY_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs" -LE install)

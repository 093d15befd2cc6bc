#!/bin/bash
# Installs what is missing, builds the program with its libraries and the
# simulated scanner (no tests, no benchmarks) and starts PelmorScan with the
# simulated scanner as its default device. It needs a display (DISPLAY or
# WAYLAND_DISPLAY, or a Qt platform named by QT_QPA_PLATFORM). NY_JOBS sets
# the number of build jobs (all processors by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build}

# Without a display the program could only abort after the whole build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'EOF'
run-app.sh: there is no display to show PelmorScan on (DISPLAY and WAYLAND_DISPLAY are not set).
Run it from a desktop session, set DISPLAY to a running X server, or start it on a
virtual one (package xvfb) with:  xvfb-run -a ./scripts/run-app.sh
EOF
    exit 1
fi

"$root/scripts/install-deps.sh"
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmorscan-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "${NY_JOBS:-$(nproc)}" --target PelmorScan sane-tavsanesim

export SANE_CONFIG_DIR=$build/sane.d
export LD_LIBRARY_PATH=$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
exec "$build/bin/PelmorScan" "$@"

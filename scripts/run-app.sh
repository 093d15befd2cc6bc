#!/bin/bash
# Installs what is missing, builds everything and starts PelmorScan with the
# simulated scanner as its default device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmorscan-ccache}
NY_BUILD_DIR=$root/build "$root/scripts/build.sh"

app=$root/build/bin/PelmorScan
if [ ! -x "$app" ]; then
    echo "Everything is built; the PelmorScan program is not part of this build yet."
    exit 0
fi
export SANE_CONFIG_DIR=$root/build/sane.d
export LD_LIBRARY_PATH=$root/build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
exec "$app" "$@"

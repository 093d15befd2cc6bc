#!/bin/bash
# Makes the Debian packages of a build folder (build/ or $NY_BUILD_DIR, built
# already) into <build>/packages and checks them with lintian: errors fail,
# warnings are shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build}
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB)
if command -v lintian >/dev/null; then
    lintian --fail-on error "$build"/packages/*.deb
fi
ls "$build"/packages/*.deb

#!/bin/bash
# Makes the Debian packages of a build folder (build/ or $NY_BUILD_DIR, built
# already) into <build>/packages and checks them with lintian: errors and
# hardening, library version and ldconfig findings fail, warnings are shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NY_BUILD_DIR:-$root/build}
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB)
if command -v lintian >/dev/null; then
    status=0
    findings=$(lintian --fail-on error --display-info "$build"/packages/*.deb) || status=$?
    grep -v '^I: ' <<<"$findings" || true
    # Whatever their severity, these fail too: the binaries are built
    # hardened, every library in the loader's folders carries its version,
    # the loader's cache is renewed by the trigger alone, and the command
    # has a manual page that man reads without a warning.
    if grep -E ': (hardening-[a-z-]+|shared-library-lacks-version|maintscript-calls-ldconfig|[a-z-]*manual-page[a-z-]*|groff-message|[a-z-]*whatis-entry)( |$)' \
        <<<"$findings"; then
        status=1
    fi
    [ "$status" -eq 0 ] || exit "$status"
fi
ls "$build"/packages/*.deb

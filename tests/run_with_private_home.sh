#!/bin/sh
# Runs one test process with a private home: the base library reads the home
# directory from the password database, so nss_wrapper serves a passwd entry
# for the current uid that points at a fresh temporary directory.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/nytest.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/home" "$tmp/tmp" "$tmp/runtime"
chmod 700 "$tmp/runtime"
uid=$(id -u)
gid=$(id -g)
printf 'tester:x:%s:%s:Test user:%s:/bin/sh\n' "$uid" "$gid" "$tmp/home" >"$tmp/passwd"
printf 'testers:x:%s:\n' "$gid" >"$tmp/group"

export NSS_WRAPPER_PASSWD="$tmp/passwd"
export NSS_WRAPPER_GROUP="$tmp/group"
export LD_PRELOAD="libnss_wrapper.so${LD_PRELOAD:+:$LD_PRELOAD}"
export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export HOME="$tmp/home"
export TMPDIR="$tmp/tmp"
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_CONFIG_HOME="$tmp/home/.config"
export NY_TEST_ROOT="$tmp"

"$@"

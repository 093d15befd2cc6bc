#!/bin/bash
# scripts/run-tests.sh builds and tests twice (plain, then under the
# sanitizers) with as many jobs as NY_JOBS names, all processors without it.
# It runs here in a copy of the tree's scripts, with cmake and ctest on PATH
# that record their calls.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_root/scripts/run-tests.sh" "$source_root/scripts/build.sh" "$work/root/scripts/"
for stub in install-deps.sh package.sh; do
    printf '#!/bin/bash\necho %s >>"$CALLS"\n' "$stub" >"$work/root/scripts/$stub"
done
printf '#!/bin/bash\necho "ctest $*" >>"$CALLS"\n' >"$work/bin/ctest"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/bash
echo "cmake $*" >>"$CALLS"
# Configuring makes the build folder that the tests then run in.
while [ $# -gt 0 ]; do
    [ "$1" = -B ] && mkdir -p "$2"
    shift
done
STUB
chmod +x "$work/bin/"* "$work/root/scripts/"*.sh

export CALLS=$work/calls
fail() {
    echo "FAIL: $1" >&2
    cat "$CALLS" >&2
    exit 1
}
# Each build and each test run of the two passes, with the jobs expected.
expect_jobs() {
    local jobs=$1
    local builds runs
    builds=$(grep -c -- "^cmake --build .* --parallel $jobs\$" "$CALLS" || true)
    runs=$(grep -c -- "^ctest .*-j $jobs\( \|\$\)" "$CALLS" || true)
    [ "$builds" = 2 ] && [ "$runs" = 2 ] ||
        fail "expected two builds and two test runs with $jobs jobs, saw $builds and $runs"
}

: >"$CALLS"
env -u NY_JOBS PATH="$work/bin:$PATH" bash "$work/root/scripts/run-tests.sh" ||
    fail "it failed without NY_JOBS"
expect_jobs "$(nproc)"

: >"$CALLS"
env NY_JOBS=2 PATH="$work/bin:$PATH" bash "$work/root/scripts/run-tests.sh" ||
    fail "it failed with NY_JOBS=2"
expect_jobs 2
echo "run-tests.sh builds and tests with the jobs NY_JOBS names, all processors without it"

#!/bin/bash
# scripts/run-app.sh builds only the program with its libraries and the
# simulated scanner, then starts the program on that scanner. It runs here in
# a copy of the tree's scripts, with a cmake on PATH that records its calls
# and a program that records how it was started.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_root/scripts/run-app.sh" "$work/root/scripts/"
printf '#!/bin/bash\nexit 0\n' >"$work/root/scripts/install-deps.sh"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/bash
echo "$*" >>"$CALLS"
if [ "$1" = "--build" ]; then
    mkdir -p "$2/bin"
    printf '#!/bin/bash\necho "started $* with $SANE_CONFIG_DIR" >>"$CALLS"\n' >"$2/bin/PelmorScan"
    chmod +x "$2/bin/PelmorScan"
fi
STUB
chmod +x "$work/bin/cmake" "$work/root/scripts/"*.sh

export CALLS=$work/calls
PATH=$work/bin:$PATH bash "$work/root/scripts/run-app.sh" -language=english

build=$work/root/build
fail() {
    echo "FAIL: $1" >&2
    cat "$CALLS" >&2
    exit 1
}
builds=$(grep -c -- '^--build' "$CALLS" || true)
[ "$builds" = 1 ] || fail "one build step expected, saw $builds"
grep -qx -- "--build $build --parallel [0-9]* --target PelmorScan sane-tavsanesim" "$CALLS" ||
    fail "the build names the program and the simulated scanner only"
grep -qx -- "started -language=english with $build/sane.d" "$CALLS" ||
    fail "the program starts on the simulated scanner with the arguments given"
echo "run-app.sh builds the program and the simulated scanner only"

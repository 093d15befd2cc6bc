#!/bin/bash
# scripts/run-app.sh builds only the program with its libraries and the
# simulated scanner, then starts the program on that scanner; without a
# display it says what to do before it installs or builds anything. It runs
# here in a copy of the tree's scripts, with a cmake on PATH that records its
# calls and a program that records how it was started.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_root/scripts/run-app.sh" "$work/root/scripts/"
printf '#!/bin/bash\necho install-deps >>"$CALLS"\n' >"$work/root/scripts/install-deps.sh"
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
build=$work/root/build
fail() {
    echo "FAIL: $1" >&2
    cat "$CALLS" "$work/messages" >&2
    exit 1
}
run() {
    : >"$CALLS"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" PATH="$work/bin:$PATH" \
        bash "$work/root/scripts/run-app.sh" -language=english 2>"$work/messages"
}

# ---- no display: a word on what to do, and nothing installed or built
if run; then
    fail "it went on without a display"
fi
[ ! -s "$CALLS" ] || fail "it installed or built before it found no display"
grep -q 'xvfb-run -a ./scripts/run-app.sh' "$work/messages" ||
    fail "the message does not say how to start it on a virtual display"

# ---- a display (an X one, a Wayland one, or a Qt platform named)
for display in DISPLAY=:7 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
    run "$display" || fail "it failed with $display"
    [ "$(head -1 "$CALLS")" = install-deps ] || fail "with $display it did not install first"
    builds=$(grep -c -- '^--build' "$CALLS" || true)
    [ "$builds" = 1 ] || fail "one build step expected, saw $builds"
    grep -qx -- "--build $build --parallel [0-9]* --target PelmorScan sane-tavsanesim" "$CALLS" ||
        fail "the build names the program and the simulated scanner only"
    grep -qx -- "started -language=english with $build/sane.d" "$CALLS" ||
        fail "the program starts on the simulated scanner with the arguments given"
done

# ---- NY_JOBS sets the number of build jobs
run QT_QPA_PLATFORM=offscreen NY_JOBS=2 || fail "it failed with NY_JOBS=2"
grep -qx -- "--build $build --parallel 2 --target PelmorScan sane-tavsanesim" "$CALLS" ||
    fail "NY_JOBS=2 does not reach the build"
echo "run-app.sh asks for a display first, then builds the program and the simulated scanner only"

#!/bin/bash
# Installs the build into a temporary DESTDIR under <prefix>, then checks the
# installed tree as a machine without the build would see it: every binary
# resolves its libraries through relative run paths alone, the menu entry and
# the manual page are valid, and the installed program, started through the
# prefix's bin/ on the installed simulated scanner, opens the device, opens
# its manual and draws its first page through the PDF renderer beside its
# document plugin, and takes the default password of its first.cfg, which
# lives under etc/ with a link beside the program (a probe preloaded into it
# reports what it saw).
# Arguments: build folder, prefix, probe library, the shipped first.cfg.
set -euo pipefail
build=$1
prefix=$2
probe=$3
shipped_cfg=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
installed=$root$prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Nothing of the build may be reached through the loader's variables.
unset LD_LIBRARY_PATH
preload=${LD_PRELOAD:-}
unset LD_PRELOAD

# What `cmake --install "$build" --prefix "$prefix"` runs, with its list of
# installed files written here instead of into the build folder.
sed "s|file(WRITE \"$build/|file(WRITE \"$work/|" "$build/cmake_install.cmake" >"$work/install.cmake"
grep -q "file(WRITE \"$work/" "$work/install.cmake" || { echo "no manifest line to move" >&2; exit 1; }
DESTDIR=$root cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$work/install.cmake" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }

# ---- first.cfg: the administrator's file with the system's configuration,
# read through a link beside the program
if [ "$prefix" = /usr ]; then
    config=/etc/PelmorScan/first.cfg
else
    config=$prefix/etc/PelmorScan/first.cfg
fi
link=$installed/lib/PelmorScan/bin/first.cfg
[ "$(readlink "$link")" = "$config" ] || fail "first.cfg beside the program leads to '$(readlink "$link")', not $config"
cmp -s "$root$config" "$shipped_cfg" || fail "$config is not the shipped first.cfg"
# An install over this one keeps the administrator's edits.
echo '# edited by the administrator' >>"$root$config"
cp "$root$config" "$work/edited.cfg"
DESTDIR=$root cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$work/install.cmake" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
cmp -s "$root$config" "$work/edited.cfg" || fail "an install over the first one replaced first.cfg"
# On the installed machine the link leads into its /etc; here that is below the staging root.
ln -sfn "$root$config" "$link"

# ---- the document plugin in the program's plugin folder below the libraries,
# with the PDF renderer beside it (the program below draws a PDF page)
imgfmt=$(find "$installed" -name 'libTavImgFmt.so.1')
plugins=$(dirname "$imgfmt")/PelmorScan/plugins
[ -f "$plugins/libTavImgFmtDocuments.so" ] || fail "no document plugin in the plugin folder below $imgfmt"
[ -x "$plugins/tavimgfmt-pdf-renderer" ] || fail "no PDF renderer beside the document plugin"

# ---- every installed executable and library
is_elf() { [ "$(head -c 4 "$1" | tail -c 3)" = ELF ]; }
elves=0
while IFS= read -r -d '' file; do
    is_elf "$file" || continue
    elves=$((elves + 1))
    name=${file#"$root"}
    if ! resolved=$(ldd "$file" 2>&1) || grep -q 'not found' <<<"$resolved"; then
        fail "$name does not resolve:"$'\n'"$resolved"
    fi
    while read -r library path; do
        [[ $path == "$installed"/* ]] || fail "$name takes $library from $path"
    done < <(awk '$1 ~ /^lib(Tav|langkit)/ && $2 == "=>" { print $1, $3 }' <<<"$resolved")
    runpath=$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    IFS=: read -r -a entries <<<"$runpath"
    for entry in "${entries[@]}"; do
        [[ $entry == '$ORIGIN' || $entry == '$ORIGIN/'* ]] ||
            fail "$name has the run path $entry, not one relative to itself"
    done
done < <(find "$root" -type f -print0)
[ "$elves" -ge 9 ] || fail "only $elves binaries installed"

# ---- the menu entry and its icon
desktop=$installed/share/applications/PelmorScan.desktop
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
for key in 'Name=' 'Name[zh_CN]=' 'Name[zh_TW]='; do
    grep -q "^${key//[/\\[}" "$desktop" || fail "the menu entry has no $key"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$installed/share/icons/hicolor/32x32/apps/$icon.png" ] || fail "no icon $icon"

# ---- the manual page: compressed at the highest level without name and
# time, read by man without a warning (as lintian reads it), with a whatis entry
page=$installed/share/man/man1/PelmorScan.1.gz
if [ ! -f "$page" ]; then
    fail "no manual page $page"
else
    # gzip's header: flags, time (4 bytes), extra flags (2: the highest level)
    [ "$(od -An -tu1 -j3 -N6 "$page" | tr -s ' ')" = ' 0 0 0 0 0 2' ] ||
        fail "the manual page is not compressed as gzip -9n compresses"
    warnings=$(cd "$installed/share/man" && LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man cannot read the manual page"
    [ -z "$warnings" ] || fail "man warns about the manual page:"$'\n'"$warnings"
    LC_ALL=C.UTF-8 lexgrog "$page" | grep -q '"PelmorScan - ' || fail "the manual page has no whatis entry"
fi

# ---- the installed program on the installed simulated scanner
password=$(sed -n 's/^default_password=//p' "$shipped_cfg")
report=$work/report
(
    cd "$work"
    export SANE_CONFIG_DIR
    SANE_CONFIG_DIR=$(dirname "$(find "$root" -path '*/sane.d/dll.d/tavsanesim')")/..
    NY_PROBE_REPORT=$report NY_PROBE_PASSWORD=$password QT_QPA_PLATFORM=offscreen \
        LD_PRELOAD="${preload:+$preload:}$probe" \
        timeout 180 "$installed/bin/PelmorScan" -language=english
) >"$work/program.log" 2>&1 || fail "the program ended with $? ($(tail -5 "$work/program.log"))"

[ -f "$report" ] || { fail "the probe reported nothing"; report=/dev/null; }
grep -q '^status: Device .* is open' "$report" || fail "the device did not open"
manual=$(sed -n 's/^opened: //p' "$report")
if [[ $manual != "$installed"/* ]] || ! pdfinfo "$manual" >/dev/null 2>&1; then
    fail "the help command did not open the installed manual (opened: '$manual')"
fi
grep -qx 'first page: drawn' "$report" || fail "the program drew no page of its manual"
grep -qx "child: $plugins/tavimgfmt-pdf-renderer" "$report" ||
    fail "the program's PDF renderer is not the one beside its plugin"
grep -qx 'signed in: yes' "$report" || fail "the default password of first.cfg was not taken"
grep -q '^library: .*/libsane-tavsanesim\.so' "$report" || fail "no simulated scanner loaded"
while read -r path; do
    [[ $path == "$installed"/* ]] || fail "the program loaded $path"
done < <(sed -n 's/^library: //p' "$report")

if [ "$failures" -ne 0 ]; then
    echo "--- probe report" >&2
    cat "$report" >&2
    exit 1
fi
echo "installed under $prefix: $elves binaries resolve, the program opens the device, its manual and first.cfg"

#!/bin/bash
# The program package is hardened and keeps the administrator's first.cfg:
# it makes the package of the build (cpack, into a temporary folder), checks
# its binaries, makes two of a higher
# version from it (the same first.cfg, then another one), and installs,
# upgrades, removes and purges them with dpkg in a private root (its own
# database, no maintainer script run outside it), never in the system's.
# Arguments: build folder.
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# ---- the program package, made as package.sh makes it, with the list of
# installed files written here instead of into the build folder
mkdir "$work/project"
sed "s|file(WRITE \"$build/|file(WRITE \"$work/project/|" "$build/cmake_install.cmake" \
    >"$work/project/cmake_install.cmake"
# The build is made already: CPack's step before the install has nothing to do.
printf 'build preinstall: phony\n' >"$work/project/build.ninja"
cat >"$work/cpack.cmake" <<CONFIG
include("$build/CPackConfig.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "$work/project;PelmorScan;ALL;/")
set(CPACK_CMAKE_GENERATOR Ninja)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_PACKAGE_DIRECTORY "$work/packages")
CONFIG
cpack --config "$work/cpack.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
package=$(echo "$work"/packages/PelmorScan_*.deb)
[ -f "$package" ] || { cat "$work/cpack.log" >&2; exit 1; }
version=$(dpkg-deb --field "$package" Version)

# ---- what it asks for and holds: a font with Chinese glyphs for the window
# that starts in Chinese, the opener of the PDF manual recommended, every
# binary built hardened (read-only relocations bound at start, stack
# protector), the document plugin in the program's own plugin folder
while IFS=: read -r field group; do
    dpkg-deb --field "$package" "$field" | tr -d '\n' | sed 's/, */\n/g' | grep -qxF "$group" ||
        fail "$field does not name '$group'"
done <<'RELATIONS'
Depends:fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei
Recommends:xdg-utils
RELATIONS
dpkg-deb --extract "$package" "$work/content"
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | tail -c 3)" = ELF ] || continue
    name=${file#"$work/content"}
    elf=$(readelf --dynamic --program-headers --dyn-syms -W "$file")
    grep -q 'FLAGS.*BIND_NOW' <<<"$elf" || fail "$name is not bound at start"
    grep -q GNU_RELRO <<<"$elf" || fail "$name has no read-only relocations"
    grep -q __stack_chk_fail <<<"$elf" || fail "$name has no stack protector"
done < <(find "$work/content" -type f -print0)
[ -f "$work/content/usr/lib/$(gcc -print-multiarch)/PelmorScan/plugins/libTavImgFmtDocuments.so" ] ||
    fail "the document plugin is not in the program's plugin folder"

# The same package under a higher version; with a first.cfg of its own when
# a second argument names one.
repack() {
    local to=$1 tree=$work/tree
    rm -rf "$tree"
    dpkg-deb --raw-extract "$package" "$tree"
    sed -i "s/^Version: .*/Version: $to/" "$tree/DEBIAN/control"
    if [ $# -gt 1 ]; then
        cp "$2" "$tree/etc/PelmorScan/first.cfg"
        (cd "$tree" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' |
            xargs -0 md5sum >DEBIAN/md5sums)
    fi
    dpkg-deb --root-owner-group --build "$tree" "$work/packages/pelmorscan_$to.deb" >/dev/null
}
printf '[login]\ndefault_password=shipped-later\n' >"$work/later.cfg"
repack "$version+1"
repack "$version+2" "$work/later.cfg"

# ---- dpkg in a private root: its database below it, the host's tools (no
# maintainer script runs, the package has none), the package's
# dependencies taken as present
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
dpkg_in_root() {
    "${as_root[@]}" dpkg --root="$root" --log="$work/dpkg.log" --force-depends \
        --force-script-chrootless --force-not-root "$@" >>"$work/dpkg.out" 2>&1 ||
        { cat "$work/dpkg.out" >&2; exit 1; }
}
installed_version() {
    dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' pelmorscan 2>/dev/null || true
}
config=$root/etc/PelmorScan/first.cfg

dpkg_in_root --install "$package"
[ -z "$(ls "$root/var/lib/dpkg/info/"pelmorscan.{preinst,postinst,prerm,postrm} 2>/dev/null)" ] ||
    fail "the package has maintainer scripts"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Conffiles}' pelmorscan |
    grep -q '^ /etc/PelmorScan/first.cfg ' || fail "first.cfg is not a configuration file"
[ "$(readlink "$root/usr/lib/PelmorScan/bin/first.cfg")" = /etc/PelmorScan/first.cfg ] ||
    fail "first.cfg beside the program does not lead to /etc/PelmorScan/first.cfg"
edited=$work/edited.cfg
{ cat "$config"; printf '# the administrator was here\n[version]\nserver=https://versions.example/\n'; } >"$edited"
cp "$edited" "$config"

# ---- upgrades: an edited first.cfg stays as the administrator left it,
# also when the new version ships another one (which dpkg puts beside it)
dpkg_in_root --install "$work/packages/pelmorscan_$version+1.deb"
[ "$(installed_version)" = "$version+1" ] || fail "the upgrade to $version+1 was not made"
cmp -s "$config" "$edited" || fail "the upgrade to $version+1 changed first.cfg"
dpkg_in_root --force-confold --install "$work/packages/pelmorscan_$version+2.deb"
[ "$(installed_version)" = "$version+2" ] || fail "the upgrade to $version+2 was not made"
cmp -s "$config" "$edited" || fail "the upgrade to $version+2 changed first.cfg"
cmp -s "$config.dpkg-dist" "$work/later.cfg" || fail "the new first.cfg is not beside the edited one"

# ---- remove keeps the configuration, purge takes it and leaves nothing
dpkg_in_root --remove pelmorscan
cmp -s "$config" "$edited" || fail "remove did not keep first.cfg"
dpkg_in_root --purge pelmorscan
[ ! -e "$root/etc/PelmorScan" ] || fail "purge left $(find "$root/etc/PelmorScan")"
left=$(cd "$root" && find . -mindepth 1 -not -type d -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "purge left: $left"

if [ "$failures" -ne 0 ]; then
    cat "$work/dpkg.out" >&2
    exit 1
fi
echo "an edited first.cfg survives upgrades to $version+1 and $version+2; purge removes it"

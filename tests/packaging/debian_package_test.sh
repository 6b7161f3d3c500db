#!/usr/bin/env bash
# Builds the Debian package with cpack from the build tree, checks that it lists the program, the
# man page, the desktop file and the icons, unpacks it into a temporary root (dpkg -x) and runs
# the unpacked orvantex --version.
#
# Usage: debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB did not build the package"; }
debs=("$work"/out/orvantex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one orvantex_*.deb in $work/out"
deb=${debs[0]}

[ "$(dpkg-deb --field "$deb" Package)" = orvantex ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libx11-6 libfreetype6 libpng16-16 xfonts-75dpi fonts-liberation; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/orvantex \
            ./usr/share/man/man1/orvantex.1.gz \
            ./usr/share/applications/orvantex.desktop \
            ./usr/share/icons/hicolor/32x32/apps/orvantex.png \
            ./usr/share/icons/hicolor/256x256/apps/orvantex.png; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
grep -q -- '-rwxr-xr-x .* ./usr/bin/orvantex$' <<<"$contents" || fail "orvantex is not executable in the package"

root="$work/root"
dpkg -x "$deb" "$root"
out=$("$root/usr/bin/orvantex" --version) || fail "the unpacked orvantex --version failed"
[ "$out" = "orvantex $version" ] || fail "the unpacked orvantex says \"$out\""
zcat "$root/usr/share/man/man1/orvantex.1.gz" | grep -q '^\.TH ORVANTEX 1 ' || fail "the packed man page has no title line"
desktop-file-validate "$root/usr/share/applications/orvantex.desktop" || fail "the packed desktop file does not validate"
echo "PASS: $(basename "$deb") builds, lists its files and runs orvantex --version"

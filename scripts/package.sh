#!/usr/bin/env bash
# Builds the Debian package from this source tree (cpack -G DEB, in build/package) and checks it as a packager
# would: its control fields and contents, then, unpacked into a throwaway root, the desktop entry, the
# AppStream data and the manual pages through their validators, lintian's verdict (any error fails), and the
# installed game itself started from an empty folder under Xvfb: its version, its window class and icon, its
# tune. It is built twice, the second time in another folder (FOLDER-again), and the two must be the same
# byte for byte. Prints the path of the .deb last.
# Usage: scripts/package.sh [build folder, default build/package]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/package}
TEST_NAME=package
. "$root/tests/window/lib.sh"  # fail, need, a private Xvfb, the game's start, and a $WORK removed at the end
for tool in cmake cpack dpkg-deb dpkg-buildflags dpkg-parsechangelog dpkg-shlibdeps lintian desktop-file-validate appstreamcli mandoc \
    gzip cmp ar Xvfb xdotool xprop od; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test brings it)"
done

echo "== package: build"
# Debian's own build flags, every hardening feature included, as a package built by Debian gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
# The package's times are the last commit's (outside a clone, the changelog's last entry's), as Debian's
# reproducible builds take them; a SOURCE_DATE_EPOCH given by the caller stands.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -STimestamp)
fi
export SOURCE_DATE_EPOCH
# Configures and builds the tree in folder $1, its compiler's output into $2, and makes the package there.
pack() {
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF -DZORVANE_PACKAGE=ON \
        -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$1" -j"$(nproc)" >"$2" 2>&1 || { tail -40 "$2"; fail "the build in $1 failed"; }
    rm -f "$1"/zorvane_*.deb
    (cd "$1" && cpack -G DEB >/dev/null)
}
pack "$build" "$WORK/build.log"
# The Release build prints no compiler warnings: any would stand out here.
if grep -q 'warning:' "$WORK/build.log"; then
    grep -B2 -A6 'warning:' "$WORK/build.log" | head -80
    fail "the Release build printed $(grep -c 'warning:' "$WORK/build.log") compiler warnings"
fi
deb=$(ls "$build"/zorvane_*.deb)

echo "== package: built again in another folder, the same bytes"
# Reproducible: the same commit built in a second tree, kept between runs as the first is (so it is built
# only as far as the sources changed), gives the same package byte for byte.
again=$build-again
pack "$again" "$WORK/build-again.log"
deb_again=$(ls "$again"/zorvane_*.deb)
if ! cmp -s "$deb" "$deb_again"; then
    dpkg-deb -R "$deb" "$WORK/first" && dpkg-deb -R "$deb_again" "$WORK/again"
    diff -rq "$WORK/first" "$WORK/again" | sed "s|$WORK/||g" || true
    ar tv "$deb" && ar tv "$deb_again"
    fail "two builds of one commit give packages that differ ($deb, $deb_again)"
fi
echo "package: $(basename "$deb") the same from $build and $again ($(stat -c %s "$deb") bytes)"
version=$(dpkg-deb -f "$deb" Version)

echo "== package: control and contents"
depends=$(dpkg-deb -f "$deb" Depends)
# libpng16-16 is libpng16-16t64 from Debian 13 on: the prefix is enough for it.
[[ "$depends" == *"libpng16-16"* ]] || fail "Depends lacks libpng16-16: $depends"
for p in fonts-dejavu-extra timgm6mb-soundfont libfluidsynth3 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    libjpeg62-turbo libwebp7 libc6; do
    [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *"libdecor-0-plugin-1"* ]] || fail "Recommends lacks a libdecor plugin: $recommends"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a package built without a home page names one: $(dpkg-deb -f "$deb" Homepage)"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$WORK/contents"
id=org.zorvane.Zorvane
want=(/usr/games/zorvane /usr/games/zorvane-faces
      /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml
      /usr/share/icons/hicolor/scalable/apps/$id.svg
      /usr/share/man/man6/zorvane.6.gz /usr/share/man/man6/zorvane-faces.6.gz
      /usr/share/doc/zorvane/copyright /usr/share/doc/zorvane/changelog.gz
      /usr/share/zorvane/music.mid /usr/share/locale/en/LC_MESSAGES/zorvane.mo /usr/share/lintian/overrides/zorvane)
for size in 16 24 32 48 64 128 256; do want+=("/usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
for f in "${want[@]}"; do grep -qx "$f" "$WORK/contents" || fail "the package lacks $f"; done
echo "package: $(grep -cv '/$' "$WORK/contents") files, every one expected present"

echo "== package: unpacked into a throwaway root"
pkgroot="$WORK/root"
dpkg -x "$deb" "$pkgroot"
desktop="$pkgroot/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_path=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_path" = /usr/games/zorvane ] || fail "the desktop entry starts $exec_path, not /usr/games/zorvane"
bash "$root/tests/validate_metainfo.sh" "$pkgroot/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
for page in "$pkgroot"/usr/share/man/man6/*.gz; do
    lint=$(mandoc -T lint -W style "$page" 2>&1) || true
    [ -z "$lint" ] || fail "mandoc: $lint"
done
newest=$(grep -o '<release version="[^"]*"' "$pkgroot/usr/share/metainfo/$id.metainfo.xml" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, the package $version"

echo "== package: lintian"
# Every tag down to the pedantic ones is listed; only errors fail.
lintian --pedantic --no-tag-display-limit "$deb" >"$WORK/lintian" 2>&1 || true
grep -E '^[EWIP]: ' "$WORK/lintian" || echo "lintian: no tags"
# The override of AppStream's missing home page (packaging/debian/lintian-overrides) names a tag that a lintian
# older than the validator's warning does not know (Debian 12's): it calls that override alien, and only that.
errors=$(grep '^E: ' "$WORK/lintian" |
    grep -v ': alien-tag appstream-metadata-validation-failed \[usr/share/lintian/overrides/zorvane:[0-9]*\]$' || true)
[ -z "$errors" ] || fail "lintian reports errors"

echo "== package: a home page given by the packager"
# Configured only: the page goes into the AppStream data, which then validates with no finding at all, and
# into the control fields, and the override for its absence stays out.
page=https://www.example.org/zorvane/
cmake -S "$root" -B "$WORK/homepage" -DZORVANE_TESTS=OFF -DZORVANE_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr \
    -DZORVANE_HOMEPAGE="$page" >"$WORK/homepage.log" 2>&1 || { tail -20 "$WORK/homepage.log"; fail "configuring with a home page"; }
grep -q "<url type=\"homepage\">$page</url>" "$WORK/homepage/install/$id.metainfo.xml" ||
    fail "the AppStream data of a build with a home page does not name it"
appstreamcli validate --no-net --pedantic "$WORK/homepage/install/$id.metainfo.xml" || fail "appstreamcli validate, with a home page"
grep -q "CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$page\"" "$WORK/homepage/CPackConfig.cmake" || fail "no Homepage field with a home page"
! grep -q lintian-overrides "$WORK/homepage/cmake_install.cmake" || fail "the lintian override is shipped with a home page"

echo "== package: the installed game, started from an empty folder"
bash "$root/tests/installed_game.sh" "$pkgroot" "$version" || fail "the installed game"
echo "package: ok $deb"

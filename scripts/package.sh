#!/usr/bin/env bash
# Builds the Debian package from this source tree (cpack -G DEB, in build/package) and checks it as a packager
# would: its control fields and contents, then, unpacked into a throwaway root, the desktop entry, the
# AppStream data and the manual pages through their validators, lintian's verdict (any error fails), and the
# installed game itself started from an empty folder under Xvfb: its version, its window class and icon, its
# tune. Prints the path of the .deb last.
# Usage: scripts/package.sh [build folder, default build/package]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/package}
TEST_NAME=package
. "$root/tests/window/lib.sh"  # fail, need, a private Xvfb, the game's start, and a $WORK removed at the end
for tool in cmake cpack dpkg-deb dpkg-buildflags dpkg-shlibdeps lintian desktop-file-validate appstreamcli mandoc \
    gzip Xvfb xdotool xprop od; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test brings it)"
done

echo "== package: build"
# Debian's own build flags, every hardening feature included, as a package built by Debian gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF -DZORVANE_PACKAGE=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
# The Release build prints no compiler warnings: any would stand out here.
cmake --build "$build" -j"$(nproc)" >"$WORK/build.log" 2>&1 || { tail -40 "$WORK/build.log"; fail "the build failed"; }
if grep -q 'warning:' "$WORK/build.log"; then
    grep -B2 -A6 'warning:' "$WORK/build.log" | head -80
    fail "the Release build printed $(grep -c 'warning:' "$WORK/build.log") compiler warnings"
fi
rm -f "$build"/zorvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zorvane_*.deb)
version=$(dpkg-deb -f "$deb" Version)

echo "== package: control and contents"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-dejavu-extra timgm6mb-soundfont libfluidsynth3 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    libsdl2-image-2.0-0 libc6; do
    [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$WORK/contents"
id=org.zorvane.Zorvane
want=(/usr/games/zorvane /usr/games/zorvane-faces
      /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml
      /usr/share/icons/hicolor/scalable/apps/$id.svg
      /usr/share/man/man6/zorvane.6.gz /usr/share/man/man6/zorvane-faces.6.gz
      /usr/share/doc/zorvane/copyright /usr/share/doc/zorvane/changelog.gz
      /usr/share/zorvane/music.mid /usr/share/locale/en/LC_MESSAGES/zorvane.mo)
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
if grep -q '^E: ' "$WORK/lintian"; then fail "lintian reports errors"; fi

echo "== package: the installed game, started from an empty folder"
bin="$pkgroot/usr/games/zorvane"
shown=$("$bin" --version) || fail "zorvane --version failed"
[[ " $shown " == *[\ v]"$version "* ]] || fail "zorvane --version says \"$shown\", the package is $version"
# The English menu for an English desktop (by replay: the main menu's picture at the log's mark), the Russian
# original for the C locale, and no word on stderr: the installed catalogue was found and read.
printf 'seed 1\n5500 down 1 512 400\n7000 mark\n7100 end\n' >"$WORK/menu.log"
for lang in C en_US.UTF-8; do
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=$lang XDG_CONFIG_HOME="$WORK/menu-config" "$bin" \
        --replay "$WORK/menu.log" --dump "$WORK/menu-$lang" 2>"$WORK/menu.err" || fail "the menu replay failed"
    [ -s "$WORK/menu.err" ] && fail "LANG=$lang: $(head -1 "$WORK/menu.err")"
done
cmp -s "$WORK/menu-C/mark-001.png" "$WORK/menu-en_US.UTF-8/mark-001.png" &&
    fail "the installed game shows the Russian menu with LANG=en_US.UTF-8"
echo "package: the English menu with LANG=en_US.UTF-8, the Russian one with LANG=C"
mkdir "$WORK/empty" "$WORK/config"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/empty/data" XDG_DATA_DIRS="$pkgroot/usr/share"
mkdir -p "$XDG_CONFIG_HOME/zorvane"
# Music on and sound effects off, so that any sound at all is the tune.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zorvane]\n"Music"=dword:00000001\n"Sound"=dword:00000000\n' \
    >"$XDG_CONFIG_HOME/zorvane/settings.reg"
start_xvfb
cd "$WORK/empty"
export SDL_DISKAUDIOFILE="$WORK/audio.raw"
GAME_AUDIO=disk start_game "$bin" --window
wait_game_window
class=$(xprop -id "$WIN" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the installed game's window class: $class"
icon=$(xprop -id "$WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | cut -d, -f1-2)
[ "$icon" = "_NET_WM_ICON = 64, 64" ] || fail "the installed game's window has no 64 x 64 icon: $icon"
# The tune starts with the main menu: after the 5 s dedication a press on the intro zooms into it.
sleep 5.5
xdotool mousemove 512 400 click 1
sleep 2
game_alive || fail "the installed game ended early: $(tail -3 "$WORK/game.log")"
close_game 3 || fail "the installed game did not end on a close"
[ "$GAME_RC" = 0 ] || fail "the installed game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
loud=$(od -An -v -tu1 "$SDL_DISKAUDIOFILE" | awk '{ for (i = 1; i <= NF; ++i) if ($i != 0) n++ } END { print n + 0 }')
[ "$loud" -gt 1000 ] || fail "the installed game played no tune from an empty folder: $(tail -3 "$WORK/game.log")"
cd "$root"
echo "package: window $id with its icon, version $version, the tune played ($loud non-zero audio bytes)"
echo "package: ok $deb"

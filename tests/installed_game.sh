#!/usr/bin/env bash
# The installed game, started from an empty folder under a private Xvfb: its version, its English menu for an
# English locale, its window class and icon, and its tune, which must play from the installed share folder
# with the sound going to a file.
# Usage: installed_game.sh ROOT VERSION   ROOT holds usr/games/zorvane: an unpacked package, or / once installed
# Needs Xvfb, xdotool and xprop.
set -euo pipefail
pkgroot=${1:?usage: installed_game.sh ROOT VERSION}
version=${2:?usage: installed_game.sh ROOT VERSION}
pkgroot=${pkgroot%/}
TEST_NAME=installed
. "$(dirname "$0")/window/lib.sh"
need Xvfb xdotool xprop od
id=org.zorvane.Zorvane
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
echo "installed: the English menu with LANG=en_US.UTF-8, the Russian one with LANG=C"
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
echo "installed: window $id with its icon, version $version, the tune played ($loud non-zero audio bytes)"

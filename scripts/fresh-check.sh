#!/usr/bin/env bash
# Proves the README's commands on a clean machine: builds a throwaway Debian root (debootstrap minbase), runs the
# test command there on a clean clone of this repository's HEAD, then installs the package that run built with
# apt into a second fresh root of the same release and plays its tune there; removes both roots.
#
#   scripts/fresh-check.sh [--suite bookworm|trixie] [COMMAND]
#
# --suite picks the release: bookworm (Debian 12, the default) or trixie (Debian 13). COMMAND defaults to
# scripts/test.sh; with another command the package step is left out. Needs root and debootstrap.
# FRESH_ROOT=DIR builds the first root there (default: a new folder under /var/tmp); FRESH_KEEP=1 keeps the roots.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
if [ "${1:-}" = --suite ]; then
    suite=${2:?fresh-check: --suite takes bookworm or trixie}
    shift 2
fi
case $suite in
    bookworm | trixie) ;;
    *) echo "fresh-check: unknown suite $suite (bookworm or trixie)" >&2; exit 2 ;;
esac
cmd=${1:-scripts/test.sh}
[ "$(id -u)" -eq 0 ] || { echo "fresh-check: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-check: as root, run: apt-get install debootstrap" >&2; exit 1; }

# The mirror this machine already uses, so the check reaches what a player's machine would.
mirror=$(grep -h -E '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
           /etc/apt/sources.list.d/*.list 2>/dev/null |
         sed -E 's/^URIs:[[:space:]]*//; s/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?//; s/[[:space:]].*//' |
         grep -v -e security -e '^$' | head -n 1 || true)
mirror=${mirror:-http://deb.debian.org/debian}

root=${FRESH_ROOT:-$(mktemp -d /var/tmp/zorvane-fresh-XXXXXX)}
player=""
[ "$cmd" = scripts/test.sh ] && player=$(mktemp -d /var/tmp/zorvane-player-XXXXXX)
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    if [ "${FRESH_KEEP:-0}" != 1 ]; then
        rm -rf --one-file-system "$root"
        [ -z "$player" ] || rm -rf --one-file-system "$player"
    fi
    rm -f "$root.debootstrap.log" "${player:-/nonexistent}.debootstrap.log"
}
trap cleanup EXIT

debootstrap_root() {  # DIR: a minbase root of $suite with its apt sources and the host's resolver
    debootstrap --variant=minbase "$suite" "$1" "$mirror" >"$1.debootstrap.log" 2>&1 ||
        { tail -n 20 "$1.debootstrap.log" >&2; return 1; }
    printf 'deb %s %s main\ndeb %s %s-updates main\n' "$mirror" "$suite" "$mirror" "$suite" >"$1/etc/apt/sources.list"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
}

mount_root() {  # DIR: the kernel's file systems inside it, for a chroot
    for m in proc sys dev dev/pts; do
        mkdir -p "$1/$m"
        case $m in
            proc) mount -t proc proc "$1/proc" ;;
            sys) mount -t sysfs sys "$1/sys" ;;
            dev) mount --bind /dev "$1/dev" ;;
            dev/pts) mount --bind /dev/pts "$1/dev/pts" ;;
        esac
        mounted+=("$1/$m")
    done
}

in_root() {  # DIR COMMAND: runs COMMAND in the root with a clean environment
    chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb CI="${CI:-}" bash -c "$2"
}

echo "== debootstrap $suite (minbase) from $mirror into $root"
# The player's root is made meanwhile: it needs nothing from the first one until the package exists.
[ -z "$player" ] || { debootstrap_root "$player" & player_job=$!; }
debootstrap_root "$root"
mount_root "$root"

# A clean clone: what is committed, nothing the working tree holds besides.
git clone -q --no-local "$src" "$root/src/zorvane"
echo "== $cmd inside the fresh $suite root"
in_root "$root" "cd /src/zorvane && $cmd"
[ -n "$player" ] || { echo "== fresh-check passed ($suite)"; exit 0; }

echo "== the package installed with apt on a second fresh $suite root, its tune played"
wait "$player_job" || { echo "fresh-check: the player's root could not be made" >&2; exit 1; }
mount_root "$player"
deb=$(ls "$root"/src/zorvane/build/package/zorvane_*.deb)
version=$(dpkg-deb -f "$deb" Version)
mkdir -p "$player/tmp/check/tests/window"
cp "$deb" "$player/tmp/check/"
cp "$root/src/zorvane/tests/installed_game.sh" "$player/tmp/check/tests/"
cp "$root/src/zorvane/tests/window/lib.sh" "$player/tmp/check/tests/window/"
# Only what the package itself depends on, plus the X server and tools the check drives it with.
in_root "$player" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    /tmp/check/$(basename "$deb") >/dev/null && dpkg -s zorvane | grep -q '^Status: install ok installed'"
in_root "$player" "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils \
    >/dev/null && bash /tmp/check/tests/installed_game.sh / $version"
echo "== fresh-check passed ($suite)"

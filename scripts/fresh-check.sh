#!/usr/bin/env bash
# Proves the README's commands on a clean machine: builds a throwaway Debian root (debootstrap minbase), runs the
# test command there on a clean clone of this repository's HEAD, then installs the package that run built with
# apt into a second fresh root of the same release and plays its tune there; removes both roots.
#
#   scripts/fresh-check.sh [--suite bookworm|trixie|forky|sid] [COMMAND]
#
# --suite picks the release: bookworm (Debian 12, the default), trixie (Debian 13), forky (testing) or sid
# (unstable). COMMAND defaults to
# scripts/test.sh; with another command the package step is left out. Needs root and debootstrap.
# FRESH_ROOT=DIR builds the first root there (default: a new folder under /var/tmp); FRESH_KEEP=1 keeps the roots.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
if [ "${1:-}" = --suite ]; then
    suite=${2:?fresh-check: --suite takes bookworm, trixie, forky or sid}
    shift 2
fi
# A debootstrap older than a release has no script of that name; every release since bookworm is made as sid
# is. Testing and unstable have no -updates suite of their own to add. A mirror that is a snapshot serves their
# Release files past the date they are valid until (stable ones carry no such date), so apt is told to accept
# that for them alone.
updates=-updates valid=""
case $suite in
    bookworm | trixie) ;;
    forky | sid) updates="" valid="[check-valid-until=no] " ;;
    *) echo "fresh-check: unknown suite $suite (bookworm, trixie, forky or sid)" >&2; exit 2 ;;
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
cleanup() {
    # Ours (each root is a mount point of its own), and any a step left: debootstrap mounts /proc inside the
    # root it is making, and a step stopped half-way does not unmount it. Deepest first.
    local dir
    for dir in "$root" ${player:+"$player"}; do
        awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { print $2 }' /proc/mounts | sort -r |
            while read -r m; do umount -l "$m" 2>/dev/null || true; done
    done
    if [ "${FRESH_KEEP:-0}" != 1 ]; then
        rm -rf --one-file-system "$root" || true
        [ -z "$player" ] || rm -rf --one-file-system "$player" || true
    fi
    rm -f "$root.debootstrap.log" "${player:-/nonexistent}.debootstrap.log"
}
# A signal to this script ends what it started, inside the roots and out, before the roots go: a chroot's
# processes, and debootstrap's, would otherwise keep running in folders that are being removed.
killed=()
kill_tree() {  # PID: the process and every process below it, each stopped first so that it forks no more
    local child
    kill -STOP "$1" 2>/dev/null || return 0
    for child in $(pgrep -P "$1" || true); do kill_tree "$child"; done
    kill -KILL "$1" 2>/dev/null || true
    killed+=("$1")
}
# What still runs inside one of the roots or works on one (debootstrap's first stage runs outside, and
# names the root), though its parent is gone.
kill_in_roots() {
    local proc dir
    for proc in /proc/[0-9]*; do
        [ "${proc#/proc/}" != $$ ] || continue
        for dir in "$root" ${player:+"$player"}; do
            if [ "$(readlink "$proc/root" 2>/dev/null)" = "$dir" ] || grep -qaF "$dir" "$proc/cmdline" 2>/dev/null; then
                kill -KILL "${proc#/proc/}" 2>/dev/null || true
                killed+=("${proc#/proc/}")
            fi
        done
    done
}
on_signal() {  # SIGNAL EXIT-CODE
    trap - INT TERM HUP
    echo "fresh-check: $1, stopping and removing the roots" >&2
    for child in $(pgrep -P $$ || true); do kill_tree "$child"; done
    kill_in_roots
    # SIGKILL takes effect as each process is next scheduled; the roots go only once all are gone.
    for _ in $(seq 50); do
        local left=0 pid
        for pid in "${killed[@]}"; do [ -d "/proc/$pid" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ] && left=1; done
        [ "$left" = 0 ] && break
        sleep 0.1
    done
    exit "$2"
}
trap cleanup EXIT
trap 'on_signal SIGINT 130' INT
trap 'on_signal SIGTERM 143' TERM
trap 'on_signal SIGHUP 129' HUP

debootstrap_root() {  # DIR: a minbase root of $suite with its apt sources and the host's resolver
    local script=/usr/share/debootstrap/scripts/$suite
    [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
    debootstrap --variant=minbase "$suite" "$1" "$mirror" "$script" >"$1.debootstrap.log" 2>&1 ||
        { tail -n 20 "$1.debootstrap.log" >&2; return 1; }
    # mktemp made the folder for the root's own eyes only; as a system's / it must let every user in, or the
    # desktop tests, run as nobody, cannot even load the C library.
    chmod 755 "$1"
    printf 'deb %s%s %s main\n' "$valid" "$mirror" "$suite" >"$1/etc/apt/sources.list"
    [ -z "$updates" ] || printf 'deb %s %s%s main\n' "$mirror" "$suite" "$updates" >>"$1/etc/apt/sources.list"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
}

mount_root() {  # DIR: the kernel's file systems inside it, for a chroot
    # The root a mount point of its own, as a real system's is: a test that makes a mount namespace (unshare
    # -m) cannot make its mounts private under a root that is not one.
    mount --bind "$1" "$1"
    # /dev/shm as every system has it, a tmpfs all may write: the bind of /dev alone holds the device file
    # system's own folder there, root's only, and the compositors hand out their buffers through it.
    for m in proc sys dev dev/pts dev/shm; do
        mkdir -p "$1/$m"
        case $m in
            proc) mount -t proc proc "$1/proc" ;;
            sys) mount -t sysfs sys "$1/sys" ;;
            # Private, so that what is mounted inside it (the tmpfs below) never shows on the host's /dev,
            # where systemd makes every mount shared.
            dev) mount --bind /dev "$1/dev" && mount --make-private "$1/dev" ;;
            dev/pts) mount --bind /dev/pts "$1/dev/pts" ;;
            dev/shm) mount -t tmpfs -o mode=1777,nosuid,nodev shm "$1/dev/shm" ;;
        esac
    done
}

# Each long step runs in the background and is waited for: bash runs a trap only once its foreground
# command has ended, and a wait ends at the signal.
in_root() {  # DIR COMMAND [WRAPPER...]: runs COMMAND in the root with a clean environment (under WRAPPER)
    "${@:3}" chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb CI="${CI:-}" bash -c "$2" &
    wait $!
}

echo "== debootstrap $suite (minbase) from $mirror into $root"
# The player's root is made meanwhile: it needs nothing from the first one until the package exists.
[ -z "$player" ] || { debootstrap_root "$player" & player_job=$!; }
debootstrap_root "$root" &
wait $!
mount_root "$root"

# A clean clone: what is committed, nothing the working tree holds besides.
git clone -q --no-local "$src" "$root/src/zorvane"
echo "== $cmd inside the fresh $suite root"
if [ "$cmd" = scripts/test.sh ]; then
    # The test command's first step, its packages, with the network; the rest in a network of its own, where
    # install-deps finds everything there and the X servers and compositors the tests start cannot meet this
    # machine's (or another root's): their sockets are abstract ones, named by display number, one set per
    # network namespace, so two X servers in two chroots could otherwise take the same display.
    in_root "$root" "cd /src/zorvane && scripts/install-deps.sh --test"
    in_root "$root" "cd /src/zorvane && $cmd" unshare --net
else
    in_root "$root" "cd /src/zorvane && $cmd"
fi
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
in_root "$player" "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils imagemagick \
    >/dev/null"
in_root "$player" "bash /tmp/check/tests/installed_game.sh / $version" unshare --net
echo "== fresh-check passed ($suite)"

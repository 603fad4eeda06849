#!/usr/bin/env bash
# Proves the README's commands on a clean machine: builds a throwaway Debian 12 root (debootstrap minbase),
# runs the test command there on a clean clone of this repository's HEAD, and removes the root.
#
#   scripts/fresh-check.sh [COMMAND]     COMMAND defaults to scripts/test.sh; needs root and debootstrap
#
# FRESH_ROOT=DIR builds the root there (default: a new folder under /var/tmp); FRESH_KEEP=1 keeps it.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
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
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    [ "${FRESH_KEEP:-0}" = 1 ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase) from $mirror into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"

for m in proc sys dev dev/pts; do
    mkdir -p "$root/$m"
    case $m in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --bind /dev "$root/dev" ;;
        dev/pts) mount --bind /dev/pts "$root/dev/pts" ;;
    esac
    mounted+=("$root/$m")
done

# A clean clone: what is committed, nothing the working tree holds besides.
git clone -q --no-local "$src" "$root/src/zorvane"
echo "== $cmd inside the fresh root"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb CI="${CI:-}" \
    bash -c "cd /src/zorvane && $cmd"
echo "== fresh-check passed"

#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, skipping those already present.
set -euo pipefail
need=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev zlib1g-dev
      fonts-dejavu-extra timgm6mb-soundfont)
if [ "${1:-}" = "--test" ]; then
  need+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang clang-tidy xvfb xdotool x11-utils imagemagick)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, skipping those already present.
set -euo pipefail
optional=()
need=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libx11-dev libxinerama-dev zlib1g-dev
      libwayland-dev  # whether a Wayland compositor's connection broke, when SDL reports only a quit
      libpng-dev libjpeg-dev libwebp-dev  # the picture readers of the game and the face tool
      fonts-dejavu-extra timgm6mb-soundfont gettext
      # SDL_mixer opens FluidSynth at run time for MIDI (Debian 13's only Recommends it, so without recommends it
      # would be missing, and the tune falls back to a Timidity setup nobody has).
      libfluidsynth3
      # SDL draws a window's title bar through libdecor where the compositor leaves that to the window
      # (GNOME's Wayland), and libdecor's drawing is in plugins it only recommends: without one the window
      # has no title bar there, and cannot be moved or closed by the mouse.
      libdecor-0-plugin-1-cairo)
if [ "${1:-}" = "--test" ]; then
  # clang's fuzzer runtime is only a Recommends of clang, and we install without recommends.
  need+=(libsdl2-image-dev  # the screen checks write their mismatch pictures with it
         googletest libgtest-dev libgmock-dev libbenchmark-dev clang clang-tidy clang-format libclang-rt-dev
         xvfb xdotool x11-utils imagemagick openbox fluxbox icewm wmctrl xserver-xephyr x11-xserver-utils
         procps python3
         libxkbcommon-dev  # the window tests' virtual input on a Wayland compositor (with libwayland-dev)
         pipewire pipewire-pulse wireplumber pipewire-alsa dbus-daemon  # a sound server of the tests' own
         i18nspector  # the catalogues' headers (tests/catalogue_headers.sh)
         dpkg-dev lintian desktop-file-utils appstream mandoc file)  # the last line: scripts/package.sh
  # The Wayland compositors the window tests also run on, headless, and their tools: taken where the release
  # has them (the tests skip, saying why, where it does not).
  optional=(sway grim xwayland)
  # KDE: kwin_wayland, its title bars, its fake-input protocol, kscreen-doctor (on Qt 5 or 6, as the release
  # names it) and python's D-Bus for its screenshots. GNOME: gnome-shell and gdbus. Mesa, which both draw with.
  optional+=(kwin-wayland kwin-style-breeze plasma-wayland-protocols libkf5screen-bin libkscreen-bin qtwayland5
             qt6-wayland python3-dbus gnome-shell libglib2.0-bin libgl1-mesa-dri libegl-mesa0)
fi
if [ "${1:-}" = "--assets" ]; then
  # The asset generator (-DZORVANE_ASSET_GENERATOR=ON): cairo draws the pictures, espeak-ng speaks the voices.
  need+=(libcairo2-dev espeak-ng)
fi
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# The optional packages not installed that apt's lists offer, on one line.
offered() {
  local p
  for p in "${optional[@]}"; do
    installed "$p" || ! apt-cache policy "$p" 2>/dev/null | grep 'Candidate: [^(]' >/dev/null || printf '%s ' "$p"
  done
}
missing=()
for p in "${need[@]}"; do installed "$p" || missing+=("$p"); done
read -ra extra <<<"$(offered)"
[ $(( ${#missing[@]} + ${#extra[@]} )) -eq 0 ] && exit 0

# sudo resets the environment, so the frontend setting goes through env on its command line.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: as root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo "${as_root[@]}")
fi
"${as_root[@]}" apt-get update -qq
read -ra extra <<<"$(offered)"  # what the release has, now that the lists are fresh
missing+=(${extra[@]+"${extra[@]}"})
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

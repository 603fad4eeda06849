#!/usr/bin/env bash
# The game on a real PipeWire sound server (with its PulseAudio and ALSA ways in), through each of SDL's
# drivers: resting, its stream is gone from the server, and a sound wakes it and it rests again; awake,
# music holds the stream; gone, the server stops while the game rests, and the game says so once and plays
# on silent. Each way a close from the system ends it at once, and nothing of the sound libraries reaches
# stderr. The server is the test's own, in a runtime folder of its own, never the desktop's.
# Usage: sound_servers.sh PATH/TO/zorvane [DRIVER STATE]   (one case, all unless named; --cases lists them)
set -u
TEST_NAME="window sound_servers"
. "$(dirname "$0")/lib.sh"

CASES=(
    "pulseaudio resting"
    "pulseaudio awake"
    "pipewire resting"
    "pipewire awake"
    "alsa resting"
    "alsa awake"
    "pulseaudio gone"
)
choose_case "$@"
BIN=${1:?usage: sound_servers.sh PATH/TO/zorvane [DRIVER STATE]}
need_tools dbus-daemon pipewire wireplumber pipewire-pulse pw-cli pw-metadata
# SDL's ALSA driver reaches PipeWire through its ALSA plugin, which only pipewire-alsa makes the default.
[ -e /usr/share/alsa/alsa.conf.d/99-pipewire-default.conf ] || [ -e /etc/alsa/conf.d/99-pipewire-default.conf ] ||
    { echo "$TEST_NAME: skipped, pipewire-alsa not installed" >&2; exit 77; }
[ -x "$BIN" ] || fail "$BIN is not an executable"
BIN=$(realpath "$BIN")  # the game plays in a folder of its own
MUSIC="$(dirname "$0")/../../assets/music/music.mid"
[ -f "$MUSIC" ] || fail "no tune at $MUSIC"

SPIDS=()
stop_sound_server() {
    local i
    for (( i = ${#SPIDS[@]} - 1; i >= 0; i-- )); do end_process "${SPIDS[i]}"; done
    SPIDS=()
}
trap 'rc=$?; end_process "$GPID"; stop_sound_server; cleanup $rc' EXIT

# Waits up to $1 seconds until the command after it holds; 1 if it never did.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $(( seconds * 10 ))); do "$@" && return 0; sleep 0.1; done
    return 1
}

# PipeWire, WirePlumber and the PulseAudio server on a null sink, as a desktop session starts them; the
# game and every tool here find them through XDG_RUNTIME_DIR alone.
start_sound_server() {
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" "$WORK/sound-home"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR PULSE_SERVER
    # A session bus of its own: WirePlumber does not manage the session without one.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$WORK/dbus.log" 2>&1 &
    SPIDS+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus: $(tail -2 "$WORK/dbus.log")"
    # A sink that plays into nothing, made by PipeWire itself; WirePlumber makes it the default. SDL3 takes
    # only a sink with a description, as every real one has.
    mkdir -p "$WORK/sound-home/config/pipewire/pipewire.conf.d"
    printf '%s\n' 'context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink' \
        '    node.name = "quiet-sink" node.description = "Quiet sink" media.class = Audio/Sink' \
        '    audio.position = [ FL FR ] } } ]' >"$WORK/sound-home/config/pipewire/pipewire.conf.d/quiet-sink.conf"
    local tool
    for tool in pipewire wireplumber pipewire-pulse; do
        HOME="$WORK/sound-home" XDG_CONFIG_HOME="$WORK/sound-home/config" XDG_STATE_HOME="$WORK/sound-home/state" \
            "$tool" >"$WORK/$tool.log" 2>&1 &
        SPIDS+=($!)
        if [ "$tool" = pipewire ]; then
            wait_for 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "pipewire did not start: $(tail -2 "$WORK/pipewire.log")"
        fi
    done
    wait_for 10 test -S "$XDG_RUNTIME_DIR/pulse/native" || fail "pipewire-pulse did not start: $(tail -2 "$WORK/pipewire-pulse.log")"
    wait_for 10 default_sink_set || fail "WirePlumber chose no default sink: $(tail -2 "$WORK/wireplumber.log")"
}
default_sink_set() { pw-metadata 0 default.audio.sink 2>/dev/null | grep -q '"quiet-sink"'; }

# How many streams play into the server: only the game's, on a server of our own.
streams() { pw-cli ls Node 2>/dev/null | grep -c 'media.class = "Stream/Output/Audio"'; }
no_stream() { [ "$(streams)" = 0 ]; }
a_stream() { [ "$(streams)" -gt 0 ]; }

start_xvfb
start_sound_server
read -r DRIVER STATE <<<"${CASES[0]}"
music=0
[ "$STATE" = awake ] && music=1
private_home
mkdir -p "$XDG_CONFIG_HOME/zorvane" "$WORK/play"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zorvane]\n"Music"=dword:%08d\n"Sound"=dword:00000001\n' \
    "$music" >"$XDG_CONFIG_HOME/zorvane/settings.reg"
cp "$MUSIC" "$WORK/play/music.mid"
cd "$WORK/play" || fail "no folder to play in"

GAME_AUDIO=$DRIVER start_game "$BIN" --window
zoom_to_menu 500 400  # the press sounds at the start of the zoom
problems=()
said_gone() { grep -c '^zorvane: sound device: cannot be opened again' "$WORK/game.log"; }
told_gone() { [ "$(said_gone)" -ge 1 ]; }
if [ "$STATE" = gone ]; then
    wait_for 10 no_stream || problems+=("the stream stayed open with nothing to play (still $(streams) after 10 s)")
    stop_sound_server
    # Two hover sounds with the server gone: one line for the first, none more for the second.
    xdotool mousemove 512 465
    wait_for 10 told_gone || problems+=("no line when the device could not be opened again")
    xdotool mousemove 512 525
    xdotool mousemove 512 465
    wait_shot "$WORK/menu2.png" 10 main_menu_shown || problems+=("the menu is gone after the server")
    [ "$(said_gone)" -le 1 ] || problems+=("the lost device was told $(said_gone) times")
    sed -i '/^zorvane: sound device: cannot be opened again/d' "$WORK/game.log"
elif [ "$STATE" = resting ]; then
    # Music off: once the press sound has ended the device rests, its stream gone from the server.
    wait_for 10 no_stream || problems+=("the stream stayed open with nothing to play (still $(streams) after 10 s)")
    # The cursor onto the next button sounds: the device wakes for it, then rests again.
    xdotool mousemove 512 465
    wait_for 10 a_stream || problems+=("no stream for the hover sound")
    wait_for 10 no_stream || problems+=("the stream stayed open after the hover sound")
else
    wait_for 10 a_stream || problems+=("no stream for the music")
fi
kill -TERM "$GPID"
if wait_game_end 10; then
    [ "$GAME_RC" = 0 ] || problems+=("the game exited with $GAME_RC")
else
    problems+=("the game still ran 10 s after SIGTERM")
    kill -KILL "$GPID" 2>/dev/null
    wait "$GPID" 2>/dev/null
    GPID=""
fi
# The game says nothing here: a line on stderr is a sound library's.
[ -s "$WORK/game.log" ] && problems+=("stderr: $(head -3 "$WORK/game.log" | tr '\n' '|')")
[ ${#problems[@]} -eq 0 ] || fail "$DRIVER, $STATE: $(printf '%s; ' "${problems[@]}")"
echo "$TEST_NAME $DRIVER $STATE: ok"

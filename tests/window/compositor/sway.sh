# sway for tests/window/compositors.sh: headless (wlroots' headless backend, the pixman renderer, no input
# device at all), its windows read from its tree, screenshots by grim, the pointer and the keys virtual
# devices of its own (tests/window/input). Sourced; the functions are the ones compositors.sh names.

desk_need() {
    need sway swaymsg grim python3
    [ "$WAY" = wayland ] || need Xwayland
    [ -x "$INPUT" ] || skip "the virtual input was not built (libwayland's client library and scanner, or xkbcommon, missing)"
}

# Its major.minor version ("sway 1.10"), for what only one version does.
DESK_VERSION="sway $(sway --version 2>/dev/null | awk '{ split($3, v, "."); print v[1] "." v[2] }')"

# sway's IPC socket, once it is there.
sway_socket() { ls "$DESK/run"/sway-ipc.*.sock 2>/dev/null | head -1; }
sway_msg() { as_user env SWAYSOCK="$(sway_socket)" swaymsg "$@"; }

desk_start() {  # W H
    cat >"$DESK/sway.conf" <<EOF
output HEADLESS-1 mode $1x$2 position 0 0
xwayland $([ "$WAY" = xwayland ] && echo enable || echo disable)
default_border normal
focus_follows_mouse no
EOF
    chmod 644 "$DESK/sway.conf"
    "${USER_CMD[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$DESK/sway.conf" >"$WORK/desk.log" 2>&1 &
    DPID=$!
    for _ in $(seq 100); do
        [ -n "$(sway_socket)" ] && [ -S "$DESK/run/wayland-1" ] && break
        kill -0 "$DPID" 2>/dev/null || fail "sway ended at start: $(tail -2 "$WORK/desk.log")"
        sleep 0.1
    done
    [ -n "$(sway_socket)" ] || fail "sway did not start: $(tail -2 "$WORK/desk.log")"
    GAME_ENV=(WAYLAND_DISPLAY=wayland-1 SDL_VIDEODRIVER=wayland)
    if [ "$WAY" = xwayland ]; then
        # sway sets DISPLAY for what it starts once its X server listens.
        sway_msg -q exec "echo \$DISPLAY >$DESK/display"
        for _ in $(seq 50); do [ -s "$DESK/display" ] && break; sleep 0.1; done
        [ -s "$DESK/display" ] || fail "sway named no X display"
        GAME_ENV=(DISPLAY="$(cat "$DESK/display")" SDL_VIDEODRIVER=x11)
    fi
    start_input env WAYLAND_DISPLAY=wayland-1 "$INPUT"
}

# "X Y W H FULL TILED" of the game's window: its own pixels (inside any title bar), FULL 1 when sway holds
# it full screen, TILED 1 when it is a tile and not floating.
desk_window() {
    sway_msg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") == int(sys.argv[1]) and n.get("type") in ("con", "floating_con"):
        r, w = n["rect"], n["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], 1 if n.get("fullscreen_mode") == 1 else 0,
              1 if n["type"] == "con" else 0)
        sys.exit()
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$GPID" 2>/dev/null
}

# Where a window may be wholly seen: the whole output, sway having no bar here.
desk_area() { echo "0 0 $SW $SH"; }

desk_shot() { as_user env WAYLAND_DISPLAY=wayland-1 grim "$DESK/shot.png" && cp "$DESK/shot.png" "$1"; }

desk_move() { input "move $1 $2 $SW $SH"; }
desk_click() { input click; }
desk_alt_enter() { input "down $KEY_ALT" && input "down $KEY_ENTER" && input "up $KEY_ENTER" && input "up $KEY_ALT"; }

desk_output() { sway_msg -q output HEADLESS-1 mode "$1x$2"; }

# The compositor ends by the signal named (TERM, KILL), as at a logout.
desk_end() {
    kill -"$1" "$DPID"
    wait "$DPID" 2>/dev/null
    DPID=""
}

desk_stop() {
    stop_input
    end_process "$DPID"
    DPID=""
}

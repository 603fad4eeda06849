# GNOME for tests/window/compositors.sh: gnome-shell headless on a virtual monitor, with a system bus of its
# own (without one it ends at once). Its windows, screenshots, pointer and keys all go through its D-Bus
# interface, whose Eval and Screenshot calls it grants only in unsafe mode: a session mode of the tests'
# own enables an extension that turns that mode on. The pointer and the keys are virtual devices of its
# own made through Eval. Sourced; the functions are the ones compositors.sh names.

desk_need() {
    need gnome-shell dbus-run-session dbus-daemon gdbus
    [ "$WAY" = wayland ] || need Xwayland
}

gnome_call() {  # DESTINATION OBJECT METHOD ARGS...
    as_user env DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS" gdbus call --session -d "$1" -o "$2" -m "$3" "${@:4}"
}
# Runs JavaScript in the shell and prints what it gives, when a string; fails when the shell does.
gnome_eval() {
    local out
    out=$(gnome_call org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
    [[ $out == "(true, '\""*"\"')" ]] || return 1
    out=${out#"(true, '\""}
    echo "${out%"\"')"}"
}

desk_start() {  # W H
    GNOME_WIDTH=$1 GNOME_HEIGHT=$2
    local major data="$DESK/data/gnome-shell"
    major=$(gnome-shell --version | awk '{ print int($3) }')
    mkdir -p "$data/modes" "$data/extensions/unsafe@zorvane.tests"
    # Nor the overview a session starts in, nor banners, over the windows on the screenshots.
    echo '{ "parentMode": "user", "hasOverview": false, "hasNotifications": false,
            "enabledExtensions": ["unsafe@zorvane.tests"] }' >"$data/modes/zorvane-tests.json"
    echo "{ \"uuid\": \"unsafe@zorvane.tests\", \"name\": \"unsafe\", \"description\": \"unsafe mode\", \"shell-version\": [\"$major\"] }" \
        >"$data/extensions/unsafe@zorvane.tests/metadata.json"
    if [ "$major" -ge 45 ]; then  # extensions are modules from 45 on
        echo 'export default class { enable() { global.context.unsafe_mode = true; } disable() {} }'
    else
        echo 'function init() {} function enable() { global.context.unsafe_mode = true; } function disable() {}'
    fi >"$data/extensions/unsafe@zorvane.tests/extension.js"
    # gnome-shell's pid and session bus, then gnome-shell.
    printf '#!/bin/sh\necho "$$ $DBUS_SESSION_BUS_ADDRESS" >"%s"\nexec "$@"\n' "$DESK/shell" >"$DESK/shell.sh"
    chmod 755 "$DESK/shell.sh"
    [ "$(id -u)" != 0 ] || chown -R nobody: "$DESK/data" "$DESK/shell.sh"

    as_user dbus-daemon --session --nofork --address="unix:path=$DESK/run/system_bus_socket" >"$WORK/system-bus.log" 2>&1 &
    GNOME_SYSTEM_BUS=$!
    for _ in $(seq 50); do [ -S "$DESK/run/system_bus_socket" ] && break; sleep 0.1; done
    as_user env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$DESK/run/system_bus_socket" GSETTINGS_BACKEND=memory \
        XDG_DATA_DIRS="$DESK/data:/usr/local/share:/usr/share" \
        dbus-run-session -- "$DESK/shell.sh" gnome-shell --headless --wayland --virtual-monitor "$1x$2" \
        --mode=zorvane-tests $([ "$WAY" = wayland ] && echo --no-x11) >"$WORK/desk.log" 2>&1 &
    DPID=$!
    for _ in $(seq 300); do
        [ -s "$DESK/shell" ] && read -r GPID_SHELL GNOME_BUS <"$DESK/shell" && [ "$(gnome_eval '"" + global.context.unsafe_mode')" = true ] && break
        kill -0 "$DPID" 2>/dev/null || skip "gnome-shell cannot start here: $(grep -v '^ *$' "$WORK/desk.log" | tail -1)"
        sleep 0.1
    done
    [ "$(gnome_eval '"" + global.context.unsafe_mode')" = true ] || fail "gnome-shell did not start in unsafe mode: $(tail -2 "$WORK/desk.log")"
    # No animations, so that a screenshot shows where a window is rather than on its way; the keys and the
    # pointer, made once for the whole run.
    gnome_eval 'new imports.gi.Gio.Settings({ schema_id: "org.gnome.desktop.interface" }).set_boolean("enable-animations", false);
        const C = imports.gi.Clutter, seat = C.get_default_backend().get_default_seat();
        global.zorvaneTests = { pointer: seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE),
                                keys: seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE) }; "ok"' >/dev/null ||
        fail "gnome-shell made no virtual devices"
    GAME_ENV=(WAYLAND_DISPLAY=wayland-0 SDL_VIDEODRIVER=wayland)
    if [ "$WAY" = xwayland ]; then
        local display auth
        for _ in $(seq 100); do
            display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/desk.log")
            [ -n "$display" ] && break
            sleep 0.1
        done
        auth=$(ls "$DESK/run"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
        [ -n "$display" ] && [ -n "$auth" ] || fail "gnome-shell named no X display: $(tail -2 "$WORK/desk.log")"
        GAME_ENV=(DISPLAY="$display" XAUTHORITY="$auth" SDL_VIDEODRIVER=x11)
    fi
}

# "X Y W H FULL TILED" of the game's window: its own pixels (inside any title bar), FULL 1 when the shell
# holds it full screen; the shell does not tile, so TILED is 0.
desk_window() {
    gnome_eval "global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_pid() === $GPID && w.get_window_type() === imports.gi.Meta.WindowType.NORMAL)
        .map(w => { const c = w.frame_rect_to_client_rect(w.get_frame_rect());
                    return [c.x, c.y, c.width, c.height, w.is_fullscreen() ? 1 : 0, 0].join(' '); })[0] || ''"
}

# Where a window may be wholly seen: the work area, below the top bar.
desk_area() {
    gnome_eval "const a = global.workspace_manager.get_active_workspace().get_work_area_for_monitor(0);
        [a.x, a.y, a.width, a.height].join(' ')"
}

desk_shot() {
    rm -f "$DESK/shot.png"
    gnome_call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot org.gnome.Shell.Screenshot.Screenshot \
        false false "$DESK/shot.png" >/dev/null 2>&1 && convert "$DESK/shot.png" -alpha off "$1"  # its PNG has an alpha channel
}

# Events stamped with the clock the shell's own input runs on.
gnome_input() { gnome_eval "const C = imports.gi.Clutter, t = imports.gi.GLib.get_monotonic_time(), d = global.zorvaneTests; $1; 'ok'" >/dev/null; }
desk_move() { gnome_input "d.pointer.notify_absolute_motion(t, $1, $2)"; }
# The release in a call of its own: a press and a release in one go reach an X client, but the game
# never sees that click.
desk_click() {
    gnome_input "d.pointer.notify_button(t, C.BUTTON_PRIMARY, C.ButtonState.PRESSED)" &&
        gnome_input "d.pointer.notify_button(t, C.BUTTON_PRIMARY, C.ButtonState.RELEASED)"
}
desk_alt_enter() {
    gnome_input "d.keys.notify_key(t, $KEY_ALT, C.KeyState.PRESSED); d.keys.notify_key(t + 1000, $KEY_ENTER, C.KeyState.PRESSED);
        d.keys.notify_key(t + 2000, $KEY_ENTER, C.KeyState.RELEASED); d.keys.notify_key(t + 3000, $KEY_ALT, C.KeyState.RELEASED)"
}

# The virtual monitor has a single mode: it is turned instead, which gives the windows a size of its height by
# its width, and the size asked for is not the one taken: SW and SH say what the output is now.
desk_output() {  # W H (not taken)
    local state monitor mode display=org.gnome.Mutter.DisplayConfig
    state=$(gnome_call $display /org/gnome/Mutter/DisplayConfig $display.GetCurrentState)
    monitor=$(grep -o "^(uint32 [0-9]*, \[(('[^']*'" <<<"$state" | grep -o "'.*'")
    mode=$(grep -o "\[('[^']*'" <<<"$state" | head -1 | grep -o "'.*'")
    gnome_call $display /org/gnome/Mutter/DisplayConfig $display.ApplyMonitorsConfig \
        "$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")" 1 \
        "[(0, 0, 1.0, 1, true, [($monitor, $mode, @a{sv} {})])]" "@a{sv} {}" >/dev/null
    SW=$GNOME_HEIGHT SH=$GNOME_WIDTH
}

# The compositor ends by the signal named (TERM, KILL), as at a logout; waits up to 10 s for it to go.
desk_end() {
    kill -"$1" "$GPID_SHELL" 2>/dev/null
    for _ in $(seq 100); do process_running "$GPID_SHELL" || break; sleep 0.1; done
}

desk_stop() {
    [ -z "${GPID_SHELL:-}" ] || kill -TERM "$GPID_SHELL" 2>/dev/null
    end_process "$DPID"
    [ -z "${GPID_SHELL:-}" ] || kill -KILL "$GPID_SHELL" 2>/dev/null
    end_process "${GNOME_SYSTEM_BUS:-}"
    DPID="" GPID_SHELL="" GNOME_SYSTEM_BUS=""
}

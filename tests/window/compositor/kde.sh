# KDE's KWin for tests/window/compositors.sh: kwin_wayland on its virtual backend (no GPU, no input device),
# or nested in an Xvfb where that takes no screenshot; its windows read by a KWin script, screenshots
# through its ScreenShot2 interface or from the Xvfb, the pointer and the keys from its fake-input protocol
# (tests/window/input/fake_input.cpp). Sourced; the functions are the ones compositors.sh names.
KDE_PY="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/kde.py"
KDE_INPUT="$(dirname "$INPUT")/fake_input"
DESK_VERSION="kwin $(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed -E 's/^[0-9]+://; s/^([0-9]+\.[0-9]+).*/\1/')"

desk_need() {
    need kwin_wayland dbus-run-session xwininfo kscreen-doctor
    [ "$WAY" = wayland ] || need Xwayland
    # The desktop's user gets the system's PATH, so its python is the system's.
    env -i PATH=/usr/bin:/bin python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus not installed"
    [ -x "$KDE_INPUT" ] || skip "the fake input was not built (libwayland's client library and scanner, or plasma-wayland-protocols, missing)"
}

# Run from the desktop's folder: the sources may be where the desktop's user cannot read (root's home).
kde_py() { as_user env DBUS_SESSION_BUS_ADDRESS="$KDE_BUS" python3 "$DESK/kde.py" "$@"; }

desk_start() {  # W H
    KDE_WIDTH=$1 KDE_HEIGHT=$2 KDE_HOST="" KDE_OUTPUT=""
    cp "$(command -v kwin_wayland)" "$DESK/kwin_wayland"
    cp "$KDE_PY" "$DESK/kde.py"
    chmod 644 "$DESK/kde.py"
    # kwin's pid and session bus, then kwin; and what kwin starts once its servers listen, their names.
    printf '#!/bin/sh\necho "$$ $DBUS_SESSION_BUS_ADDRESS" >"%s"\nexec "%s" "$@"\n' "$DESK/kwin" "$DESK/kwin_wayland" >"$DESK/kwin.sh"
    printf '#!/bin/sh\necho "${DISPLAY:--} ${XAUTHORITY:--}" >"%s.tmp" && mv "%s.tmp" "%s"\n' "$DESK/x" "$DESK/x" "$DESK/x" >"$DESK/started.sh"
    chmod 755 "$DESK/kwin_wayland" "$DESK/kwin.sh" "$DESK/started.sh"
    [ "$(id -u)" != 0 ] || chown nobody: "$DESK/kwin_wayland" "$DESK/kwin.sh" "$DESK/started.sh"
    kde_run --virtual
    # KWin 6 takes a screenshot only through OpenGL, which its virtual output has only on a GPU's render node:
    # without one (no /dev/dri, as in a container) it draws with QPainter and cancels every screenshot (6.7),
    # or offers no screenshot interface at all (6.3, Debian 13). It then runs nested instead, its output a window on an X server of ours (Xvfb), whose pixels that server
    # gives: the same KWin placing and sizing the windows, another place to draw them.
    if ! kde_py shot "$DESK/shot.raw" >/dev/null 2>"$WORK/shot.log"; then
        grep -q -e Cancelled -e "No such object path '/org/kde/KWin/ScreenShot2'" "$WORK/shot.log" || skip "kwin_wayland takes no screenshot here: $(tail -1 "$WORK/shot.log")"
        command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
            skip "kwin_wayland takes no screenshot here, and Xvfb or xdotool, to run it nested, is not installed"
        kde_stop
        rm -f "$DESK/host"
        "${USER_CMD[@]}" Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$DESK/host" 2>"$WORK/xvfb.log" &
        KDE_XPID=$!
        wait_display "$DESK/host" "$KDE_XPID" || fail "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
        KDE_HOST=":$(head -1 "$DESK/host")"
        kde_run --x11-display "$KDE_HOST"
        # KWin's output is the window of the output's size on that server.
        KDE_OUTPUT=$(as_user env DISPLAY="$KDE_HOST" xwininfo -root -children 2>/dev/null |
            awk -v size=" ${1}x$2+" '/^ +0x/ && index($0, size) { print $1; exit }')
        [ -n "$KDE_OUTPUT" ] || fail "kwin_wayland made no output window on $KDE_HOST: $(tail -2 "$WORK/desk.log")"
    fi
    GAME_ENV=(WAYLAND_DISPLAY=wayland-1 SDL_VIDEODRIVER=wayland)
    if [ "$WAY" = xwayland ]; then
        [ "$KDE_DISPLAY" != - ] || fail "kwin_wayland named no X display"
        GAME_ENV=(DISPLAY="$KDE_DISPLAY" SDL_VIDEODRIVER=x11)
        [ "$KDE_XAUTH" = - ] || GAME_ENV+=(XAUTHORITY="$KDE_XAUTH")
    fi
    start_input env WAYLAND_DISPLAY=wayland-1 "$KDE_INPUT"
}

# kwin_wayland on the backend given, at the output's size, under a session bus of its own; waits until its
# servers listen.
kde_run() {  # BACKEND...
    rm -f "$DESK/x" "$DESK/kwin"
    # kwin_wayland carries a file capability (to raise its scheduling limits) that a container cannot grant,
    # and exec fails on it: the copy runs without it. The scripts' print() goes into the log, which is where
    # kde.py reads the windows.
    as_user env KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES="js.debug=true;kwin_scripting.debug=true" \
        dbus-run-session -- "$DESK/kwin.sh" "$@" --width "$KDE_WIDTH" --height "$KDE_HEIGHT" --no-lockscreen \
        --socket wayland-1 $([ "$WAY" = xwayland ] && echo --xwayland) -- "$DESK/started.sh" >"$WORK/desk.log" 2>&1 &
    DPID=$!
    for _ in $(seq 300); do
        [ -s "$DESK/x" ] && break
        kill -0 "$DPID" 2>/dev/null || skip "kwin_wayland cannot start here: $(grep -v '^ *$' "$WORK/desk.log" | tail -1)"
        sleep 0.1
    done
    [ -s "$DESK/x" ] || fail "kwin_wayland did not start: $(tail -2 "$WORK/desk.log")"
    read -r KPID KDE_BUS <"$DESK/kwin"
    read -r KDE_DISPLAY KDE_XAUTH <"$DESK/x"
}

# "X Y W H FULL TILED" of the game's window: its own pixels (inside any title bar), FULL 1 when KWin holds
# it full screen; KWin does not tile, so TILED is 0.
desk_window() {
    local x y w h full xid
    read -r x y w h full xid < <(kde_py window "$GPID" "$DESK" "$WORK/desk.log" 2>/dev/null) || return 0
    if [ "${xid:-0}" != 0 ]; then  # the X server knows where the client's own window is inside the frame
        read -r x y w h < <(as_user env "${GAME_ENV[@]}" xwininfo -id "$xid" 2>/dev/null |
            awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                 /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (h != "") print x, y, w, h }') || return 0
    fi
    echo "$x $y $w $h $full 0"
}

# Where a window may be wholly seen: the whole output, no panel running.
desk_area() { echo "0 0 $SW $SH"; }

desk_shot() {
    local size
    if [ -n "$KDE_HOST" ]; then
        as_user env DISPLAY="$KDE_HOST" import -window "$KDE_OUTPUT" "$DESK/shot.png" 2>/dev/null && cp "$DESK/shot.png" "$1"
        return
    fi
    size=$(kde_py shot "$DESK/shot.raw") || return 1
    convert -size "${size/ /x}" -depth 8 "bgra:$DESK/shot.raw" -alpha off "$1"
}

desk_move() { input "move $1 $2 $SW $SH"; }
desk_click() { input click; }
desk_alt_enter() { input "down $KEY_ALT" && input "down $KEY_ENTER" && input "up $KEY_ENTER" && input "up $KEY_ALT"; }

# KWin's virtual output has a single mode, and a scale is no fair change of size (KWin 5 then scales the X
# windows' own geometry as well): the output is turned instead, which gives the windows a size of its height
# by its width, and the size asked for is not the one taken: SW and SH say what the output is now. Nested,
# the output takes the size of its window on the X server, as a monitor its new resolution.
desk_output() {  # W H (taken only nested)
    if [ -n "$KDE_HOST" ]; then
        as_user env DISPLAY="$KDE_HOST" xdotool windowsize "$KDE_OUTPUT" "$1" "$2"
        SW=$1 SH=$2
        return
    fi
    as_user env WAYLAND_DISPLAY=wayland-1 DBUS_SESSION_BUS_ADDRESS="$KDE_BUS" QT_QPA_PLATFORM=wayland \
        kscreen-doctor output.1.rotation.left >>"$WORK/desk.log" 2>&1
    SW=$KDE_HEIGHT SH=$KDE_WIDTH
}

# The compositor ends by the signal named (TERM, KILL), as at a logout; waits up to 10 s for it to go.
desk_end() {
    kill -"$1" "$KPID" 2>/dev/null
    for _ in $(seq 100); do process_running "$KPID" || break; sleep 0.1; done
}

desk_stop() {
    stop_input
    kde_stop
    end_process "${KDE_XPID:-}"
    KDE_XPID=""
}
kde_stop() {
    [ -z "${KPID:-}" ] || kill -TERM "$KPID" 2>/dev/null
    end_process "$DPID"
    [ -z "${KPID:-}" ] || kill -KILL "$KPID" 2>/dev/null
    DPID="" KPID=""
}

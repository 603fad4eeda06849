"""KWin over its session bus, for tests/window/compositor/kde.sh. Run as the desktop's user:
  kde.py shot FILE              the whole desktop in its logical pixels, raw BGRA into FILE; prints "W H"
  kde.py window PID FOLDER LOG  the normal window of process PID: "X Y W H FULL XID", its own pixels and 1
                                when full screen; XID is its X window where the script interface knows only
                                the frame (KWin 5), so that the caller asks the X server; 0 otherwise
KWin runs a script that prints into its log (LOG), the only way out a script has; each run prints a token
of its own, so an older run's lines are never taken for it."""
import os
import sys
import time

import dbus

SCRIPT = """
var token = "%s", windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i];
    if (w.pid != %d || !w.normalWindow) continue;
    var own = w.clientGeometry !== undefined, g = own ? w.clientGeometry : w.bufferGeometry;
    print(token, Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height),
          w.fullScreen ? 1 : 0, own || !w.windowId ? 0 : w.windowId);
}
print(token, "end");
"""


def kwin(path, interface):
    return dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", path), interface)


def shot(file):
    read, write = os.pipe()
    screenshots = kwin("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2")
    # Logical pixels: where the output is scaled, the picture has the size the windows are laid out in.
    info = screenshots.CaptureWorkspace({"native-resolution": False}, dbus.types.UnixFd(write))
    os.close(write)
    with os.fdopen(read, "rb") as pipe, open(file, "wb") as out:
        data = pipe.read()
        width, height, stride = int(info["width"]), int(info["height"]), int(info["stride"])
        out.write(b"".join(data[row * stride:row * stride + width * 4] for row in range(height)))
    print(width, height)


def window(pid, folder, log):
    token = "zorvane-window-%d-%d" % (os.getpid(), time.monotonic_ns())
    path = os.path.join(folder, "window.js")
    with open(path, "w") as script:
        script.write(SCRIPT % (token, pid))
    scripting = kwin("/Scripting", "org.kde.kwin.Scripting")
    number = scripting.loadScript(path, token, signature="ss")
    try:
        # KWin 6 names a script's object under /Scripting, KWin 5 at the root.
        for object_path in ("/Scripting/Script%d" % number, "/%d" % number):
            try:
                kwin(object_path, "org.kde.kwin.Script").run()
                break
            except dbus.DBusException:
                continue
        lines = []
        for _ in range(100):
            with open(log, errors="replace") as text:
                lines = [line.split(token, 1)[1].split() for line in text if token in line]
            if ["end"] in lines:
                break
            time.sleep(0.02)
        for fields in lines:
            if fields != ["end"]:
                print(" ".join(fields))
                break
    finally:
        scripting.unloadScript(token)


if __name__ == "__main__":
    if sys.argv[1:2] == ["shot"] and len(sys.argv) == 3:
        shot(sys.argv[2])
    elif sys.argv[1:2] == ["window"] and len(sys.argv) == 5:
        window(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)

// The pointer and keys of the window tests on a headless KWin, which has no input device at all: KWin's
// fake-input protocol (plasma-wayland-protocols), worked as standard input says, one command a line:
//   move X Y W H     the pointer to X, Y (W and H, the desktop's size, are not needed here: the protocol
//                    takes the place in the desktop's own coordinates)
//   press | release  the left button
//   click            both
//   down K | up K    the key of evdev code K (28 Enter, 56 left Alt)
// It answers each line with "ok" once the compositor has taken it. The device stays for the whole run, and
// the program waits a little before it leaves: KWin drops the device of a client that has gone, and an event
// still in its queue with it.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include "fake-input-client.h"

namespace {

org_kde_kwin_fake_input* FakeInput = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    // Version 4 is the first with keys.
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        FakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fake_input: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (FakeInput == nullptr) {
        std::fprintf(stderr, "fake_input: the compositor offers no fake input with keys\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(FakeInput, "window tests", "the game's window tests");
    wl_display_roundtrip(display);

    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        unsigned x = 0, y = 0, w = 0, h = 0, key = 0;
        const std::string command(line, std::strcspn(line, " \n"));
        if (command == "move" && std::sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4) {
            org_kde_kwin_fake_input_pointer_motion_absolute(FakeInput, wl_fixed_from_int(static_cast<int>(x)),
                                                            wl_fixed_from_int(static_cast<int>(y)));
        } else if (command == "press" || command == "release" || command == "click") {
            if (command != "release") {
                org_kde_kwin_fake_input_button(FakeInput, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
            }
            if (command != "press") {
                org_kde_kwin_fake_input_button(FakeInput, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
            }
        } else if ((command == "down" || command == "up") &&
                   std::sscanf(line + command.size(), "%u", &key) == 1) {
            org_kde_kwin_fake_input_keyboard_key(
                FakeInput, key,
                command == "down" ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        } else {
            std::fprintf(stderr, "fake_input: not a command: %s", line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "fake_input: the compositor went away\n");
            return 1;
        }
        std::printf("ok\n");
        std::fflush(stdout);
    }
    usleep(200 * 1000);
    wl_display_disconnect(display);
    return 0;
}

// A pointer and a keyboard of the compositor's own for the window tests on a headless wlroots compositor
// (sway), which has no input device at all: it asks for a virtual pointer and a virtual keyboard (with the
// default xkb keymap) and works them as standard input says, one command a line, until the input ends:
//   move X Y W H     the pointer to X, Y of a desktop W x H (the whole output layout)
//   press | release  the left button
//   click            both
//   down K | up K    the key of evdev code K (28 Enter, 56 left Alt), the modifiers following it
// It answers each line with "ok" once the compositor has taken it, so a caller knows the event is in. The
// devices stay for the whole run: a device that comes and goes makes the clients take it again each time, a
// new keymap with it, and an event sent meanwhile is read by the old one or lost.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-client.h"
#include "virtual-pointer-client.h"

namespace {

zwlr_virtual_pointer_manager_v1* PointerManager = nullptr;
zwp_virtual_keyboard_manager_v1* KeyboardManager = nullptr;
wl_seat* Seat = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        PointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        KeyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && Seat == nullptr) {
        Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

// Milliseconds, as input events count them; only their order matters.
uint32_t Now() {
    static uint32_t Clock = 0;
    return Clock += 10;
}

// The default keymap (evdev rules, a US layout unless XKB_DEFAULT_* say otherwise) handed to the keyboard,
// and the state that tells the modifiers a key changes; nullptr if xkbcommon has no keymap to give.
xkb_state* GiveKeymap(zwp_virtual_keyboard_v1* keyboard) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = context != nullptr
                             ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
                             : nullptr;
    if (keymap == nullptr) return nullptr;
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) return nullptr;
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<uint32_t>(size));
    close(fd);
    std::free(text);
    return xkb_state_new(keymap);
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "virtual_input: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (PointerManager == nullptr || KeyboardManager == nullptr || Seat == nullptr) {
        std::fprintf(stderr, "virtual_input: the compositor offers no virtual pointer and keyboard\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(PointerManager, Seat);
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(KeyboardManager, Seat);
    xkb_state* state = GiveKeymap(keyboard);
    if (state == nullptr) {
        std::fprintf(stderr, "virtual_input: xkbcommon gave no keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);

    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        unsigned x = 0, y = 0, w = 0, h = 0, key = 0;
        const std::string command(line, std::strcspn(line, " \n"));
        if (command == "move" && std::sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4 && w > 0 &&
            h > 0) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, w, h);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "press" || command == "release" || command == "click") {
            if (command != "release") {
                zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
            if (command != "press") {
                zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if ((command == "down" || command == "up") &&
                   std::sscanf(line + command.size(), "%u", &key) == 1) {
            const bool down = command == "down";
            zwp_virtual_keyboard_v1_key(
                keyboard, Now(), key, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
            // xkb numbers keys 8 above evdev.
            xkb_state_update_key(state, key + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
            zwp_virtual_keyboard_v1_modifiers(keyboard,
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                              xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
        } else {
            std::fprintf(stderr, "virtual_input: not a command: %s", line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "virtual_input: the compositor went away\n");
            return 1;
        }
        std::printf("ok\n");
        std::fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}

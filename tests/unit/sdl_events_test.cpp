// The SDL event translation: typed characters as Windows-1251, the control keys, the text of system
// keys dropped, presses and moves clamped to the back surface, window events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/backends.h"

namespace zorvane {
namespace {

// The event starts zeroed, so a case sets only what it needs. The scancode stays unknown unless
// given, and the Ctrl cases give it because the key's place can decide the character there.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    ev.key.keysym.scancode = sc;
    return ev;
}

// Built from KeyDown with no modifier, so in the Alt cases the letter's release arrives as if Alt
// had already been let go.
SDL_Event KeyUp(SDL_Keycode sym) {
    SDL_Event ev = KeyDown(sym);
    ev.type = SDL_KEYUP;
    return ev;
}

SDL_Event Text(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // One byte less than the buffer is copied, so the last zero of the initialiser stays and the
    // text is terminated whatever its length.
    std::strncpy(ev.text.text, utf8, sizeof ev.text.text - 1);
    return ev;
}

// Runs the whole sequence through one translator, because a key down can decide what becomes of
// the text that follows it. Only key presses are collected, in order; an empty result says nothing
// about other kinds of event.
std::vector<int> Keys(const std::vector<SDL_Event>& input) {
    TSdlDisplay display;  // never opened
    TSdlEvents events(display);
    for (const SDL_Event& ev : input) events.Translate(ev);
    std::vector<int> keys;
    for (const TEvent& e : events.Pending) {
        if (e.Kind == TEventKind::KeyPress) keys.push_back(e.Key);
    }
    return keys;
}

struct TKeyCase {
    const char* Name;
    std::vector<SDL_Event> Input;
    std::vector<int> Want;
};

class SdlKeys : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(SdlKeys, BecomeTheGamesCharacters) { EXPECT_EQ(Keys(GetParam().Input), GetParam().Want); }

// One text event may hold several characters: "Жё" must give two key presses, 0xC6 and 0xB8. Ctrl
// with a letter gives its place in the alphabet, A as 1 and Z as 26, and the "a" that follows
// Ctrl+A must not add a second key. The names become test names, so they must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlKeys,
    ::testing::Values(
        TKeyCase{"Latin", {KeyDown(SDLK_a), Text("a"), KeyUp(SDLK_a)}, {'a'}},
        TKeyCase{"Cyrillic", {Text("Жё")}, {0xC6, 0xB8}}, TKeyCase{"EuroSignIsInTheSet", {Text("€")}, {0x88}},
        TKeyCase{"OutsideTheSetStillTyped", {Text("中")}, {-1}},
        TKeyCase{"Backspace", {KeyDown(SDLK_BACKSPACE)}, {8}}, TKeyCase{"Tab", {KeyDown(SDLK_TAB)}, {9}},
        TKeyCase{"Enter", {KeyDown(SDLK_RETURN)}, {13}},
        TKeyCase{"KeypadEnter", {KeyDown(SDLK_KP_ENTER)}, {13}},
        TKeyCase{"Escape", {KeyDown(SDLK_ESCAPE)}, {27}},
        TKeyCase{"CtrlA", {KeyDown(SDLK_a, KMOD_LCTRL, SDL_SCANCODE_A), Text("a")}, {1}},
        TKeyCase{"CtrlZ", {KeyDown(SDLK_z, KMOD_RCTRL, SDL_SCANCODE_Z)}, {26}},
        // A Cyrillic layout gives no Latin letter: the key's place decides, as on the old system.
        TKeyCase{"CtrlOnCyrillicLayout", {KeyDown(0x444, KMOD_LCTRL, SDL_SCANCODE_A)}, {1}},
        TKeyCase{"AltLetterTextDropped", {KeyDown(SDLK_x, KMOD_LALT), Text("x"), KeyUp(SDLK_x)}, {}},
        TKeyCase{"SuperLetterTextDropped", {KeyDown(SDLK_y, KMOD_LGUI), Text("y")}, {}},
        TKeyCase{"AltGrTextKept", {KeyDown(SDLK_e, KMOD_RALT | KMOD_MODE), Text("€")}, {0x88}},
        TKeyCase{"RightAltWithoutModeTextKept", {KeyDown(SDLK_q, KMOD_RALT), Text("@")}, {'@'}},
        TKeyCase{"TextAfterReleaseKept", {KeyDown(SDLK_x, KMOD_LALT), KeyUp(SDLK_x), Text("Ж")}, {0xC6}},
        TKeyCase{"AltEnterIsNoKey", {KeyDown(SDLK_RETURN, KMOD_LALT)}, {}},
        TKeyCase{"PlainKeysTypeNothingBeyondTheirText", {KeyDown(SDLK_LSHIFT), KeyDown(SDLK_F1)}, {}}),
    [](const auto& param) { return std::string(param.param.Name); });

// The surface is 1024 x 768, so x runs to 1023 and y to 767: the press at -17,790 lands on 0,767
// and the move at 1500,300 on 1023,300.
TEST(SdlEvents, PressesAndMovesAreClampedToTheSurface) {
    TSdlDisplay display;
    TSdlEvents events(display);
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_RIGHT;
    ev.button.x = -17;
    ev.button.y = 790;
    events.Translate(ev);
    // SDL_Event is a union, so it is cleared between uses lest bytes of the button event be read
    // as motion fields.
    ev = {};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = 1500;
    ev.motion.y = 300;
    events.Translate(ev);
    ev = {};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_X1;  // not a button the game knows
    events.Translate(ev);
    // Two entries from three events: the unknown button queues nothing. The assertion also guards
    // the indexing below.
    ASSERT_EQ(events.Pending.size(), 2u);
    EXPECT_EQ(events.Pending[0].Kind, TEventKind::MouseDown);
    EXPECT_EQ(events.Pending[0].Button, 3);
    EXPECT_EQ(events.Pending[0].X, 0);
    EXPECT_EQ(events.Pending[0].Y, 767);
    EXPECT_EQ(events.Pending[1].Kind, TEventKind::MouseMove);
    EXPECT_EQ(events.Pending[1].X, 1023);
    EXPECT_EQ(events.Pending[1].Y, 300);
}

TEST(SdlEvents, WindowEvents) {
    TSdlDisplay display;  // never opened: no window whose state would say it is only hidden
    TSdlEvents events(display);
    // SDL carries the new size in data1 and data2; the events without a size leave them zero.
    const auto window = [&](Uint8 what, int w = 0, int h = 0) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        ev.window.data1 = w;
        ev.window.data2 = h;
        events.Translate(ev);
    };
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);  // a size not asked for lays the picture out again
    window(SDL_WINDOWEVENT_EXPOSED);                 // shown again inside the backend
    // Checked before the minimise, so the two entries counted later can come only from the
    // minimise and the quit.
    EXPECT_TRUE(events.Pending.empty());
    // Minimising reaches the game as a Resize, unlike the real size changes above, which queue
    // nothing.
    window(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Translate(quit);
    ASSERT_EQ(events.Pending.size(), 2u);
    EXPECT_EQ(events.Pending[0].Kind, TEventKind::Resize);
    EXPECT_EQ(events.Pending[1].Kind, TEventKind::Close);
}

TEST(SdlEvents, StaleMusicEndIsDropped) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    TSdlMusic music;  // no audio needed: nothing is played
    TSdlDisplay display;
    TSdlEvents events(display);
    events.Music = &music;
    SDL_Event ev{};
    ev.type = TSdlMusic::FinishedEventType();
    // With a type of zero the event would not be a music end at all, and the empty queue below
    // would prove nothing.
    ASSERT_NE(ev.type, 0u);
    ev.user.code = 12345;  // a generation long gone
    events.Translate(ev);
    EXPECT_TRUE(events.Pending.empty());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace zorvane

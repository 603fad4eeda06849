// The SDL event queue as the game's events: presses, moves, typed Windows-1251 characters, window events.
#include <SDL.h>

#include "platform/formats/text1251.h"
#include "platform/sdl/backends.h"

namespace zorvane {

namespace {

TEvent Make(TEventKind kind) {
    TEvent e;
    e.Kind = kind;
    return e;
}

TEvent Key(int code) {
    TEvent e = Make(TEventKind::KeyPress);
    e.Key = code;
    return e;
}

// The control characters that arrive only as key-downs; 0 for a key that types none.
int ControlCharacter(const SDL_Keysym& k) {
    const Uint16 mod = k.mod;
    const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
    if (alt || (mod & KMOD_GUI) != 0) return 0;
    switch (k.sym) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        default:
            break;
    }
    if ((mod & KMOD_CTRL) != 0) {
        // By the letter the layout gives, else by the key's place (a Cyrillic layout has no Latin letters).
        if (k.sym >= SDLK_a && k.sym <= SDLK_z) return static_cast<int>(k.sym - SDLK_a) + 1;
        if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
            return static_cast<int>(k.scancode - SDL_SCANCODE_A) + 1;
    }
    return 0;
}

}  // namespace

std::uint64_t TSdlClock::NowMs() { return SDL_GetTicks64(); }

void TSdlEvents::Translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            Pending.push_back(Make(TEventKind::Close));
            break;
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            // Window coordinates, mapped by the layout as it stands when the move is handled: SDL's own
            // mapping is made when the move is queued, and one queued before a change of size would land
            // where the old layout had the picture.
            TEvent e = Make(TEventKind::MouseMove);
            Display_->WindowToSurface(ev.motion.x, ev.motion.y, e.X, e.Y);
            Pending.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (ev.button.button < SDL_BUTTON_LEFT || ev.button.button > SDL_BUTTON_RIGHT) break;
            TEvent e = Make(TEventKind::MouseDown);
            e.Button = ev.button.button;  // SDL numbers them 1 left, 2 middle, 3 right, as the game does
            Display_->WindowToSurface(ev.button.x, ev.button.y, e.X, e.Y);
            Pending.push_back(e);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = ev.key.keysym;
            const bool alt = (k.mod & KMOD_ALT) != 0 && (k.mod & KMOD_MODE) == 0;
            // Left Alt and Super combinations were system keys, not typed characters: their text is dropped.
            // Right Alt is AltGr on many layouts even when it does not say so, and types real characters.
            DropText_ = (k.mod & KMOD_LALT) != 0 && (k.mod & KMOD_MODE) == 0;
            DropText_ = DropText_ || (k.mod & KMOD_GUI) != 0;
            // DIFFERENCE(alt-enter): full screen and a window swap at any time, each keeping its own size.
            if (alt && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER)) {
                if (ev.key.repeat == 0) Display_->ToggleFullScreen();
                break;
            }
            if (k.sym == SDLK_F12 && ev.key.repeat == 0) {
                // A mark for a recorded log: the replay writes the screen out here.
                Pending.push_back(Make(TEventKind::Mark));
                break;
            }
            if (const int c = ControlCharacter(k); c != 0) {
                Pending.push_back(Key(c));
                DropText_ = (k.mod & KMOD_CTRL) != 0;  // a Ctrl+letter types no letter as well
            }
            break;
        }
        case SDL_KEYUP:
            // A key's own text comes before its release; text after it (typed without a key-down, as input
            // methods and xdotool send it) is always taken.
            DropText_ = false;
            break;
        case SDL_TEXTINPUT: {
            if (DropText_) {
                DropText_ = false;
                break;
            }
            const std::string_view text(ev.text.text);
            for (std::size_t i = 0; i < text.size();) {
                const char32_t c = DecodeUtf8(text, i);
                const int code = UnicodeToCp1251(c);
                // Control characters come from the key-downs above; SDL should not send them as text.
                if (code >= 0 && code < 32) continue;
                Pending.push_back(Key(code));  // -1 outside the set: still a typed character
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    Display_->Redraw();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // DIFFERENCE(hidden-is-not-minimised): only a real minimise (the player leaving a
                    // full-screen game) is the resize that ends the program; a workspace not shown hides
                    // the window too, and SDL calls that minimised as well.
                    if (Display_->Minimised()) Pending.push_back(Make(TEventKind::Resize));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // DIFFERENCE(size-change-lays-out): a size the game did not ask for (the window
                    // manager's, the desktop's) lays the picture out again instead of ending the game.
                    Display_->Redraw();
                    HoverWherePointerIs();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    HoverWherePointerIs();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Display_->SendAllNext();  // the restored picture goes whole, not only where it differs
            Pending.push_back(Make(TEventKind::SurfaceLost));
            break;
        case SDL_SYSWMEVENT:
            switch (DesktopNews(ev, Display_->Window())) {
                case TDesktopNews::DesktopResized:
                    Display_->DesktopResized();
                    break;
                case TDesktopNews::WindowPlaced:
                    HoverWherePointerIs();
                    break;
                case TDesktopNews::Nothing:
                    break;
            }
            break;
        default:
            if (ev.type == TSdlMusic::FinishedEventType() && ev.type != 0 &&
                ev.type != static_cast<Uint32>(-1)) {
                if (Music != nullptr && Music->IsCurrentEnd(ev.user.code))
                    Pending.push_back(Make(TEventKind::MusicFinished));
            }
            break;
    }
}

// A window that changes its size or place under a still pointer gets no move from the system: the pointer,
// where it stands, is mapped by the new layout as if it had moved there.
void TSdlEvents::HoverWherePointerIs() {
    int wx = 0, wy = 0;
    if (!Display_->PointerInWindow(wx, wy)) return;
    TEvent e = Make(TEventKind::MouseMove);
    Display_->WindowToSurface(wx, wy, e.X, e.Y);
    Pending.push_back(e);
}

bool TSdlEvents::Take(TEvent& e) {
    if (Pending.empty()) return false;
    e = Pending.front();
    Pending.pop_front();
    return true;
}

bool TSdlEvents::Poll(TEvent& e) {
    SDL_Event ev;
    while (Pending.empty() && SDL_PollEvent(&ev) != 0) Translate(ev);
    return Take(e);
}

bool TSdlEvents::Wait(TEvent& e, int timeoutMs) {
    if (Poll(e)) return true;
    const std::uint64_t deadline =
        timeoutMs < 0 ? 0 : SDL_GetTicks64() + static_cast<std::uint64_t>(timeoutMs);
    SDL_Event ev;
    for (;;) {
        int slice = -1;
        if (timeoutMs >= 0) {
            const std::uint64_t now = SDL_GetTicks64();
            if (now >= deadline) return false;
            slice = static_cast<int>(deadline - now);
        }
        // The sound device goes to rest after a quiet moment: the wait wakes for that as for a timer.
        int rest = SdlAudioMsUntilRest(SDL_GetTicks64());
        if (rest == 0) {
            RestSdlAudio(SDL_GetTicks64());
            rest = SdlAudioMsUntilRest(SDL_GetTicks64());
        }
        const bool forRest = rest > 0 && (slice < 0 || rest < slice);
        if (forRest) slice = rest;
        const int got = slice < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, slice);
        if (got == 0) {
            if (forRest) continue;
            return timeoutMs < 0 ? false : Poll(e);
        }
        Translate(ev);
        if (Take(e)) return true;
    }
}

void TSdlEvents::CursorPos(int& x, int& y) {
    int wx = 0, wy = 0;
    Display_->PointerInWindow(wx, wy);
    Display_->WindowToSurface(wx, wy, x, y);
}

}  // namespace zorvane

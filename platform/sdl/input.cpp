// The SDL event queue as the game's events: presses, moves, typed Windows-1251 characters, window events.
#include <SDL.h>

#include "platform/formats/text1251.h"
#include "platform/sdl/backends.h"
#include "platform/sound_rest.h"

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

// Alt held, and not as the AltGr that a layout reports as mode switch.
bool AltHeld(Uint16 mod) { return (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0; }

// Left Alt and Super combinations were system keys, not typed characters: their text is dropped. Right Alt
// is AltGr on many layouts even when it does not say so, and types real characters.
bool DropsText(Uint16 mod) {
    return ((mod & KMOD_LALT) != 0 && (mod & KMOD_MODE) == 0) || (mod & KMOD_GUI) != 0;
}

// Alt+Enter, on either Enter key.
bool IsFullScreenKey(const SDL_Keysym& k) {
    return AltHeld(k.mod) && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER);
}

// The control characters that arrive only as key-downs; 0 for a key that types none.
int ControlCharacter(const SDL_Keysym& k) {
    const Uint16 mod = k.mod;
    if (AltHeld(mod) || (mod & KMOD_GUI) != 0) return 0;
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

// The music module's end-of-play event: its type is 0 until the module has registered one, and never SDL's
// -1 for none left.
bool IsMusicEnd(Uint32 type) {
    return type == TSdlMusic::FinishedEventType() && type != 0 && type != static_cast<Uint32>(-1);
}

}  // namespace

std::uint64_t TSdlClock::NowMs() { return SDL_GetTicks64(); }

void TSdlEvents::Translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
            EndIfDisplayLost();  // a compositor gone: the save and the end are the loss's, not a close's
            Pending.push_back(Make(TEventKind::Close));
            break;
        case SDL_MOUSEMOTION:
            TranslateMove(ev.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslatePress(ev.button);
            break;
        case SDL_MOUSEWHEEL:
            TranslateWheel(ev.wheel);
            break;
        case SDL_DROPFILE:
            TranslateDrop(ev.drop);
            break;
        case SDL_KEYDOWN:
            TranslateKeyDown(ev.key);
            break;
        case SDL_KEYUP:
            TranslateKeyUp();
            break;
        case SDL_TEXTINPUT:
            TranslateText(ev.text);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(ev.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            TranslateRenderReset();
            break;
        case SDL_SYSWMEVENT:
            TranslateDesktopNews(ev);
            break;
        default:
            if (IsMusicEnd(ev.type)) TranslateMusicEnd(ev.user);
            break;
    }
}

void TSdlEvents::TranslateMove(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    // Window coordinates, mapped by the layout as it stands when the move is handled: SDL's own mapping is
    // made when the move is queued, and one queued before a change of size would land where the old layout
    // had the picture.
    TEvent e = Make(TEventKind::MouseMove);
    Display_->WindowToSurface(motion.x, motion.y, e.X, e.Y);
    Pending.push_back(e);
}

void TSdlEvents::TranslatePress(const SDL_MouseButtonEvent& button) {
    if (button.button < SDL_BUTTON_LEFT || button.button > SDL_BUTTON_RIGHT) return;
    TEvent e = Make(button.type == SDL_MOUSEBUTTONUP ? TEventKind::MouseUp : TEventKind::MouseDown);
    e.Button = button.button;  // SDL numbers them 1 left, 2 middle, 3 right, as the game does
    Display_->WindowToSurface(button.x, button.y, e.X, e.Y);
    Pending.push_back(e);
}

void TSdlEvents::TranslateWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID || wheel.y == 0) return;
    TEvent e = Make(TEventKind::Wheel);
    e.Key = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    CursorPos(e.X, e.Y);
    Pending.push_back(e);
}

// A file manager's drop: SDL hands over the file's name, which is ours to free.
void TSdlEvents::TranslateDrop(const SDL_DropEvent& drop) {
    if (drop.file == nullptr) return;
    TEvent e = Make(TEventKind::Drop);
    e.Path = drop.file;
    SDL_free(drop.file);
    CursorPos(e.X, e.Y);
    Pending.push_back(e);
}

void TSdlEvents::TranslateKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keysym& k = key.keysym;
    DropText_ = DropsText(k.mod);
    // DIFFERENCE(alt-enter): full screen and a window swap at any time, each keeping its own size.
    if (IsFullScreenKey(k)) {
        if (key.repeat == 0) Display_->ToggleFullScreen();
        return;
    }
    if (k.sym == SDLK_F12 && key.repeat == 0) {
        // A mark for a recorded log: the replay writes the screen out here.
        Pending.push_back(Make(TEventKind::Mark));
        return;
    }
    if (const int c = ControlCharacter(k); c != 0) {
        Pending.push_back(Key(c));
        DropText_ = (k.mod & KMOD_CTRL) != 0;  // a Ctrl+letter types no letter as well
    }
}

// A key's own text comes before its release; text after it (typed without a key-down, as input methods and
// xdotool send it) is always taken.
void TSdlEvents::TranslateKeyUp() { DropText_ = false; }

void TSdlEvents::TranslateText(const SDL_TextInputEvent& typed) {
    if (DropText_) {
        DropText_ = false;
        return;
    }
    const std::string_view text(typed.text);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = DecodeUtf8(text, i);
        const int code = UnicodeToCp1251(c);
        // Control characters come from the key-downs; SDL should not send them as text.
        if (code >= 0 && code < 32) continue;
        Pending.push_back(Key(code));  // -1 outside the set: still a typed character
    }
}

void TSdlEvents::TranslateWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            Display_->Redraw();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // DIFFERENCE(hidden-is-not-minimised): only a real minimise (the player leaving a full-screen
            // game) is the resize that ends the program; a workspace not shown hides the window too, and SDL
            // calls that minimised as well.
            if (Display_->Minimised()) Pending.push_back(Make(TEventKind::Resize));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // DIFFERENCE(size-change-lays-out): a size the game did not ask for (the window manager's, the
            // desktop's) lays the picture out again instead of ending the game.
            Display_->SurfaceMayBeNew();
            Display_->Redraw();
            Display_->WindowMoved();
            HoverWherePointerIs();
            break;
        case SDL_WINDOWEVENT_MOVED:
            Display_->WindowMoved();
            HoverWherePointerIs();
            break;
        default:
            break;
    }
}

void TSdlEvents::TranslateRenderReset() {
    Display_->SendAllNext();  // the restored picture goes whole, not only where it differs
    Pending.push_back(Make(TEventKind::SurfaceLost));
}

void TSdlEvents::TranslateDesktopNews(const SDL_Event& ev) {
    switch (DesktopNews(ev, Display_->Window())) {
        case TDesktopNews::DesktopResized:
            Display_->DesktopResized();
            break;
        case TDesktopNews::WindowPlaced:
            Display_->WindowMoved();
            HoverWherePointerIs();
            break;
        case TDesktopNews::Nothing:
            break;
    }
}

void TSdlEvents::TranslateMusicEnd(const SDL_UserEvent& user) {
    if (Music != nullptr && Music->IsCurrentEnd(user.code))
        Pending.push_back(Make(TEventKind::MusicFinished));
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
    KeepDesktopNews();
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
        // The sound device goes to rest after a quiet moment: the wait wakes for that as for a timer. Not
        // just before a timer, though: a sound of its own then would wait for the close to end.
        int rest = SdlAudioMsUntilRest(SDL_GetTicks64());
        if (rest == 0 && (slice < 0 || slice > TSoundRest::CloseMs)) {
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

// The real backends over SDL2 and SDL_mixer: the window, its input, the clock, sound effects and music.
#pragma once
#include <SDL_rect.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/events.h"
#include "platform/font.h"
#include "platform/music.h"
#include "platform/refresh_pacer.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sound.h"
#include "platform/window_place.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseWheelEvent;
struct SDL_DropEvent;
struct SDL_TextInputEvent;
struct SDL_UserEvent;
struct SDL_WindowEvent;
struct Mix_Chunk;

namespace zorvane {

// A window or desktop full screen, the 1024 x 768 surface scaled into it with 4:3 kept, black around.
class TSdlDisplay : public IDisplayBackend {
  public:
    TSdlDisplay() = default;
    ~TSdlDisplay() override;
    TSdlDisplay(const TSdlDisplay&) = delete;
    TSdlDisplay& operator=(const TSdlDisplay&) = delete;

    // Opens the window; false with Error set when the display cannot be used. The video subsystem must be
    // initialised.
    bool Open(bool fullScreen);
    std::string Error;

    // Scales the rows that differ from the picture last sent into the window and sends just those (nothing
    // when none does). A row counts as sent only once the window took it: one that failed goes again.
    void Present(const TSurface& surface) override;
    // Shows the last presented picture again (expose, a mode switch): what the window's surface holds, or
    // the whole picture scaled anew into a new surface after a resize. The presented surface must outlive
    // the window.
    void Redraw();
    // The next present sends every row: the window may have lost what it held.
    void SendAllNext() { SendAll_ = true; }
    // The window's size was reported changed: SDL may have made its surface anew, even at the same size.
    void SurfaceMayBeNew() { SurfaceMayBeNew_ = true; }
    // Whether presents are paced by our clock, nothing waiting for the vertical blank itself.
    bool Paced() const { return Pacer_.has_value(); }
    // How many presents were sent to the screen (an unchanged picture is not).
    long Sent() const { return Sent_; }
    // How many rows of the surface the last present sent (768 for a whole picture).
    int RowsUploaded() const { return RowsUploaded_; }
    // What sends rectangles of the window's surface to the screen (the tests make it fail).
    int (*SendRects)(SDL_Window*, const SDL_Rect*, int) = DefaultSendRects;
    // Alt+Enter: full screen on the window's monitor <-> a 1024 x 768 window.
    void ToggleFullScreen();
    // The desktop changed its size: full screen covers the monitor again.
    void DesktopResized();
    // The window's place or size changed (its frame may have come with it).
    void WindowMoved();
    // Whether the window is minimised, not only hidden (a workspace not shown hides it too).
    bool Minimised() const;
    // Where the pointer is now in window coordinates (wherever it is); false when it is not over the window.
    bool PointerInWindow(int& wx, int& wy) const;
    // What asks where the pointer is (the tests put it over a window, which SDL's dummy driver never does).
    bool (*QueryPointer)(SDL_Window*, int& wx, int& wy) = DefaultQueryPointer;
    // Window coordinates to back-surface coordinates, clamped to the surface, by the window's size now.
    void WindowToSurface(int wx, int wy, int& x, int& y) const;

    SDL_Window* Window() const { return Window_; }
    // With ZORVANE_TRACE_FIRST_PRESENT set, the first present writes the wall-clock time to stderr.
    bool TraceFirstPresent = false;

  private:
    void EnterFullScreen();
    void LeaveFullScreen();
    void CoverMonitor(const SDL_Rect& monitor);
    void SetSdlFullScreen(std::uint32_t flags);
    bool SdlDisplayIs(const SDL_Rect& monitor) const;
    void RememberWindowSize();
    void PlaceAsWindow();
    TRect WindowPlace() const;
    TRect WindowNow() const;
    void PutAt(const TRect& r);
    bool FrameFitInside(int w, int h) const;
    void ShowAnewToBePlaced();
    SDL_Rect DisplayBounds() const;
    void PlaceWindow(const TRect& r, const TFrame& frame);
    void Pace();
    void WaitForRefresh();
    SDL_Surface* PaintedSurface();
    bool FindChangedRows(const TSurface& surface);
    void AddChangedBands(int y, unsigned changed);
    bool Send(const TSurface& surface);
    void ScaleThroughStaging(const TSurface& surface, SDL_Surface* window, const SDL_Rect& r,
                             const SDL_Rect& box);
    void Commit(const TSurface& surface);
    static int DefaultSendRects(SDL_Window* window, const SDL_Rect* rects, int count);
    static bool DefaultQueryPointer(SDL_Window* window, int& wx, int& wy);

    SDL_Window* Window_ = nullptr;
    bool FullScreen_ = false;
    bool Manager_ = false;  // something makes windows full screen when asked: a compositor, an EWMH manager
    bool ByHand_ = false;   // this full screen is the window covering its monitor itself
    bool Framed_ = false;   // a window manager frames the window, and the window places itself
    bool PlacedAsWindow_ = false;  // the window has shown as a window, where the desktop placed it
    // The window's size as a window, and whether it was maximised, when full screen began.
    int WindowedW_ = TDXDraw::SurfaceWidth, WindowedH_ = TDXDraw::SurfaceHeight;
    bool WasMaximised_ = false;
    bool Tiled_ = false;  // the manager arranges the window itself, as a tile: see LeaveFullScreen
    TFrame Frame_;        // the manager's frame around the window, as last seen
    // Where PlaceAsWindow put the window, where it stood then, whether it still sees that it lands there, and
    // how often it asked.
    TRect Target_;
    TRect PlacedFrom_;
    bool PlacePending_ = false;
    int PlaceAttempts_ = 0;
    bool MayRefit_ = false;  // the size may be asked again, the manager having put its frame inside it
    // The window surface last painted black, known by what SDL may change in it.
    struct TPainted {
        const SDL_Surface* Surface = nullptr;
        const void* Pixels = nullptr;
        int W = 0, H = 0;
    } Painted_;
    bool SurfaceMayBeNew_ = false;
    bool HavePicture_ = false;
    // The surface, its change count and a hash of every row, and of every band of every row, last sent: the
    // same picture again sends nothing, and a changed one only what changed.
    static constexpr int Bands = 16;  // of 64 pixels: a window of the building is two or three
    const TSurface* Shown_ = nullptr;
    std::uint64_t ShownChanges_ = 0;
    std::vector<std::uint64_t> SentRows_, SentBands_;
    // The hashes of the picture being sent, the sent ones once the window took them.
    std::vector<std::uint64_t> NewRows_, NewBands_;
    bool SendAll_ = true;
    std::vector<TRect> Changed_;  // the rectangles of changes FindChangedRows found
    std::vector<TRect> Open_,
        Growing_;  // rectangles still growing row by row, as AddChangedBands builds them
    int ChangedRows_ = 0;
    TPictureScaler Scaler_;
    std::vector<SDL_Rect> Rects_;     // the window's rectangles the changed rows scale into
    SDL_Surface* Staging_ = nullptr;  // for a window whose pixels are not XRGB8888
    int RowsUploaded_ = 0;
    std::optional<TRefreshPacer> Pacer_;
    bool TracePresents_ = false;  // ZORVANE_TRACE_PRESENTS: every present sent writes its time to stderr
    long Sent_ = 0;
};

// Whether something on this desktop puts a window full screen when asked to: an EWMH window manager on X11;
// every other video driver is taken to.
bool FullScreenOnRequest(SDL_Window* window);
// Whether a window manager frames the window and lets it choose its own place: an EWMH manager on X11; a
// Wayland compositor places windows itself.
bool ManagerFrames(SDL_Window* window);
// Whether the window's size and place as a window are the game's to choose (X11); a Wayland compositor
// gives a window back from full screen the size it had, or the one its layout has for it.
bool PlacesOwnWindow(SDL_Window* window);
// Whether the manager holds the window maximised both ways, as the X11 window's state says (false elsewhere).
bool ManagerMaximised(SDL_Window* window);
// The desktop's monitors as they stand now: Xinerama's heads on X11, else SDL's displays.
std::vector<SDL_Rect> Monitors(SDL_Window* window);
// Names the window's class (both parts, on X11) before it is first shown.
void NameWindowClass(SDL_Window* window, const char* name);
// Tells the window manager that the window is full screen, or no longer.
void AskFullScreenState(SDL_Window* window, bool on);
// Whether the window is minimised by its own state; never on Wayland, where no compositor tells it; true on
// other drivers, where SDL's word is taken.
bool Minimised(SDL_Window* window);
// The pointer's place in window coordinates as the server knows it now; false when not over the window.
bool PointerInWindow(SDL_Window* window, int& wx, int& wy);
// The frame a window manager will put around the window, not yet mapped, where it tells (none elsewhere).
TFrame FrameBeforeMap(SDL_Window* window);
// Moves a managed window's frame to x, y on the desktop; false where that is not for the game to do (no
// manager on X11, a Wayland compositor), and the window's own place is asked of SDL instead.
bool MoveFrame(SDL_Window* window, int x, int y);
// The window's own pixels on the desktop as the display server has them now (SDL's idea lags behind its
// own requests); false where the server does not tell.
bool WindowOnDesktop(SDL_Window* window, SDL_Rect& r);
// The pointer's place on the desktop, where the display server tells it.
struct TDesktopPoint {
    bool Known = false;
    int X = 0, Y = 0;
};
TDesktopPoint PointerOnDesktop(SDL_Window* window);
// Puts the pointer back where it was, if something moved it since.
void PutPointerBack(SDL_Window* window, const TDesktopPoint& at);
// Has the desktop's changes of size reported as SDL system events, which DesktopNews tells apart, and
// watches the manager's hidden flag on the window for Minimised.
void WatchDesktopSize(SDL_Window* window);
// Keeps those system events coming: the event wait asks before it waits.
void KeepDesktopNews();
// DIFFERENCE(save-on-display-loss): a Wayland compositor that goes away is met by SDL as a quit, the same
// as a close from the system. The window's connection is watched, so that the quit can be told apart:
// EndIfDisplayLost, on the game's thread, saves and ends as a lost X server does (SaveOnDisplayLoss) when
// the connection is gone, and returns otherwise. X11 needs neither: Xlib itself reports the loss. A window
// of nullptr (the window closed) ends the watch.
void WatchDisplayConnection(SDL_Window* window);
void EndIfDisplayLost();
// What a system event says of the desktop: its size changed, or the window was put in a place or a size.
enum class TDesktopNews { Nothing, DesktopResized, WindowPlaced };
TDesktopNews DesktopNews(const SDL_Event& ev, SDL_Window* window);

class TSdlMusic;

// The SDL event queue translated into the game's events.
class TSdlEvents : public IEventSource {
  public:
    explicit TSdlEvents(TSdlDisplay& display) : Display_(&display) {}

    // Set when music plays, so that only a natural end of the current play reaches the game.
    TSdlMusic* Music = nullptr;

    bool Poll(TEvent& e) override;
    bool Wait(TEvent& e, int timeoutMs) override;
    void CursorPos(int& x, int& y) override;

    // Turns one SDL event into zero or more game events (public for the tests).
    void Translate(const SDL_Event& ev);
    std::deque<TEvent> Pending;

  private:
    TSdlDisplay* Display_;
    bool DropText_ = false;  // the text that follows an Alt or Super key-down, or a Ctrl+letter
    bool Take(TEvent& e);
    // One family of SDL events each, as Translate hands them on.
    void TranslateMove(const SDL_MouseMotionEvent& motion);
    void TranslatePress(const SDL_MouseButtonEvent& button);
    void TranslateWheel(const SDL_MouseWheelEvent& wheel);
    void TranslateDrop(const SDL_DropEvent& drop);
    void TranslateKeyDown(const SDL_KeyboardEvent& key);
    void TranslateKeyUp();
    void TranslateText(const SDL_TextInputEvent& typed);
    void TranslateWindowEvent(const SDL_WindowEvent& window);
    void TranslateRenderReset();
    void TranslateDesktopNews(const SDL_Event& ev);
    void TranslateMusicEnd(const SDL_UserEvent& user);
    void HoverWherePointerIs();
};

// The font engine over fontconfig and SDL_ttf, for the platform's FontEngine (UseSdlEngines installs it).
std::unique_ptr<IFontEngine> MakeTtfFontEngine();

class TSdlClock : public IClock {
  public:
    std::uint64_t NowMs() override;
};

// Opens the audio device once, with 32 mixing channels and a General MIDI soundfont (ChooseSoundFont); false
// (and one line on stderr) when there is no device: the game then runs silent.
bool OpenSdlAudio();
void CloseSdlAudio();
// Closes the device if it is open and puts the audio module's state back to its program-start value (part of
// the platform's reset that tests use; the program starts that way).
void ResetSdlAudio();
// Once the mixer has loaded the MIDI synthesiser, keeps it loaded to the end of the process.
void PinSynthesiser();
// The device rests after a quiet moment with no music held, and any sound or music wakes it: SDL's audio
// thread would otherwise wake 22 times a second to mix silence. The event wait asks when that moment
// comes (-1: not while music holds it or it rests already) and lets it rest then; now is SDL_GetTicks64().
bool SdlAudioResting();
int SdlAudioMsUntilRest(std::uint64_t now);
void RestSdlAudio(std::uint64_t now);
// Waits until the close a rest started has ended (it runs on a thread of its own).
void SettleSdlAudio();
// Shown every buffer the device is sent, on the audio thread, whichever opening of the device mixed it
// (benchmarks time sounds with it); nullptr for none.
using TMixTap = void (*)(const std::uint8_t* stream, int len);
void TapSdlMix(TMixTap tap);

class TSdlSound : public ISoundBackend {
  public:
    ~TSdlSound() override;
    // Keeps wav (it must live until Free) and resamples it on the first play.
    int Load(const std::uint8_t* wav, std::size_t size, const std::string& name) override;
    void Play(int handle) override;
    void Free(int handle) override;
    // The chunk of a handle, resampled now if this is its first use; nullptr for none (public for tests).
    Mix_Chunk* Prepared(int handle);

  private:
    struct TSource {
        const std::uint8_t* Wav = nullptr;
        std::size_t Size = 0;
    };
    std::vector<Mix_Chunk*> Chunks_;
    std::vector<std::vector<std::int16_t>> Buffers_;  // the samples of quick-loaded chunks, by handle
    std::vector<TSource> Sources_;                    // the wave of a handle not yet played
};

class TSdlMusic : public IMusicBackend {
  public:
    TSdlMusic();
    ~TSdlMusic() override;
    bool Accepts(const std::vector<std::uint8_t>& midi, std::string& why) override;
    bool Open(std::vector<std::uint8_t> midi, std::string& why) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Halt() override;
    // What the synthesiser complained of since the play started (it reads the tune on the audio thread as
    // the play begins), once.
    std::string PlayError() override;

    // The SDL user event the end-of-music hook posts; its code carries the play's generation.
    static std::uint32_t FinishedEventType();
    // True when a posted end belongs to the play still current (not one we halted or replaced since).
    bool IsCurrentEnd(int generation) const;

  private:
    // A Mix_Music*, held untyped: SDL_mixer 2.6 tags that struct _Mix_Music and 2.8 Mix_Music, so no forward
    // declaration here fits both. Only audio.cpp, which has the real header, looks inside.
    void* Music_ = nullptr;
    std::vector<std::uint8_t> Bytes_;  // what Music_ reads from
    static void HookFinished();
    void HaltQuietly();
};

}  // namespace zorvane

// The real backends over SDL2 and SDL_mixer: the window, its input, the clock, sound effects and music.
#pragma once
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
#include "platform/sound.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;
struct Mix_Chunk;

namespace zorvane {

// How the back surface goes into the texture: as it is, or widened to 32 bits by us first (what Auto
// takes: GL converts RGB565 on every upload, and even the software renderer's own blit is slower).
enum class TUploadFormat { Auto, Rgb565, Xrgb8888 };

// A window or desktop full screen, the 1024 x 768 surface scaled into it with 4:3 kept, black around.
class TSdlDisplay : public IDisplayBackend {
  public:
    TSdlDisplay() = default;
    ~TSdlDisplay() override;
    TSdlDisplay(const TSdlDisplay&) = delete;
    TSdlDisplay& operator=(const TSdlDisplay&) = delete;

    // Opens the window; false with Error set when the display cannot be used. The video subsystem must be
    // initialised.
    bool Open(bool fullScreen, TUploadFormat format = TUploadFormat::Auto);
    std::string Error;

    // Sends the rows that differ from the picture last sent (nothing when none does), then shows it all.
    void Present(const TSurface& surface) override;
    // Shows the whole last presented picture again (expose, a mode switch), uploading it all anew while the
    // surface still holds it, or else with the next present. The presented surface must outlive the window.
    void Redraw();
    // The next present uploads every row: the texture may have lost what it held (a renderer reset).
    void SendAllNext() { SendAll_ = true; }
    // Whether presents are paced by our clock, the renderer not waiting for the vertical blank itself.
    bool Paced() const { return Pacer_.has_value(); }
    // How many presents were sent to the screen (an unchanged picture is not).
    long Sent() const { return Sent_; }
    // How many rows the last upload took (768 for a whole picture).
    int RowsUploaded() const { return RowsUploaded_; }
    // Alt+Enter: desktop full screen <-> a 1024 x 768 window.
    void ToggleFullScreen();
    bool FullScreen() const { return FullScreen_; }
    // Whether a new window size is the one our own mode switch asked for, so not a resize by the system.
    bool ExpectedSize(int w, int h) const;
    // Window coordinates to back-surface coordinates, clamped to the surface.
    void WindowToSurface(int wx, int wy, int& x, int& y) const;

    SDL_Window* Window() const { return Window_; }
    SDL_Renderer* Renderer() const { return Renderer_; }
    // With ZORVANE_TRACE_FIRST_PRESENT set, the first present writes the wall-clock time to stderr.
    bool TraceFirstPresent = false;

  private:
    void CoverDisplay();
    SDL_Rect DisplayBounds() const;
    void PlaceWindow(int x, int y, int w, int h);
    void PaceUnlessVsync();
    void WaitForRefresh();
    void Render();
    void Upload(const TSurface& surface, int top, int bottom);
    bool FindChangedRows(const TSurface& surface);

    SDL_Window* Window_ = nullptr;
    SDL_Renderer* Renderer_ = nullptr;
    SDL_Texture* Texture_ = nullptr;
    TUploadFormat Format_ = TUploadFormat::Xrgb8888;
    bool FullScreen_ = false;
    bool OwnFullScreen_ = false;  // no window manager does full screen: the window covers the display itself
    bool HavePicture_ = false;
    // The surface, its change count and a hash of every row last sent: the same picture again sends nothing,
    // and a changed one only its changed rows.
    const TSurface* Shown_ = nullptr;
    std::uint64_t ShownChanges_ = 0;
    std::vector<std::uint64_t> SentRows_;
    bool SendAll_ = true;
    std::vector<TRect> Changed_;  // the runs of changed rows FindChangedRows found, full width
    int RowsUploaded_ = 0;
    std::optional<TRefreshPacer> Pacer_;
    bool TracePresents_ = false;  // ZORVANE_TRACE_PRESENTS: every present sent writes its time to stderr
    long Sent_ = 0;
};

// Whether something on this desktop puts a window full screen when asked to: an EWMH window manager on X11;
// every other video driver is taken to.
bool FullScreenOnRequest(SDL_Window* window);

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

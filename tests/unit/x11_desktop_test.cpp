// What the window asks the X11 desktop, on X servers of the test's own: whether a hidden window is really
// minimised, under a window manager that marks hidden windows and under one that does not (the test plays
// the manager, setting the properties a manager sets), and the monitor full screen covers when the window
// straddles two of them.
// The game's own headers come first: Xlib's macros (None, Bool) would spoil their names.
#include "platform/sdl/backends.h"
#include "tests/unit/env_vars.h"

#include <gtest/gtest.h>
// After the test framework: with the X11 driver it brings Xlib and its macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace zorvane {
namespace {

// An X server started for the test (Xvfb, or Xephyr nested in another), ended with it, and with the test's
// process should that end first; Number is "" when it could not be started.
class TXServer {
  public:
    TXServer(const std::vector<std::string>& args, const std::string& display = "") {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> words = args;
        words.insert(words.begin() + 1,
                     {"-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset"});
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        Pid_ = fork();
        if (Pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1), dup2(quiet, 2);
            close(fds[0]);
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(fds[1]);
        Fd_ = fds[0];
        if (Pid_ < 0) return;
        // The server writes its display number once it takes connections (30 s for a loaded machine). The
        // pipe stays open while it runs: a server that writes its number again into a closed pipe ends.
        pollfd p{Fd_, POLLIN, 0};
        char buffer[16] = {};
        if (poll(&p, 1, 30000) == 1 && read(Fd_, buffer, sizeof buffer - 1) > 0)
            Number = ":" + std::string(buffer, std::strcspn(buffer, "\n"));
    }
    ~TXServer() {
        if (Pid_ > 0) {
            kill(Pid_, SIGTERM);
            waitpid(Pid_, nullptr, 0);
        }
        if (Fd_ >= 0) close(Fd_);
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    std::string Number;

  private:
    pid_t Pid_ = -1;
    int Fd_ = -1;
};

bool Have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The game's window open on the display, and a connection of the test's own to play the manager with.
class X11Desktop : public ::testing::Test {
  protected:
    void Open(const std::string& display) {
        // A nested server says its number before its first client is in: wait until one can be (10 s).
        for (int i = 0; i < 100; ++i) {
            if (Display* probe = XOpenDisplay(display.c_str())) {
                XCloseDisplay(probe);
                break;
            }
            usleep(100000);
        }
        Env_.Set("DISPLAY", display);
        Env_.Set("SDL_VIDEODRIVER", "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Video_ = true;
        Game = std::make_unique<TSdlDisplay>();
        ASSERT_TRUE(Game->Open(false)) << Game->Error;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(Game->Window(), &info), SDL_TRUE);
        Win = info.info.x11.window;
        X = XOpenDisplay(display.c_str());
        ASSERT_NE(X, nullptr);
        Root = DefaultRootWindow(X);
    }
    void TearDown() override {
        if (X != nullptr) XCloseDisplay(X);
        Game.reset();
        if (Video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The servers last, once nothing is connected to them.
        Nested.reset();
        Host.reset();
    }

    Atom A(const char* name) { return XInternAtom(X, name, False); }
    void SetAtoms(Window w, const char* property, const std::vector<const char*>& names) {
        std::vector<Atom> atoms;
        for (const char* n : names) atoms.push_back(A(n));
        XChangeProperty(X, w, A(property), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    }
    void SetOne(Window w, const char* property, Atom type, unsigned long value) {
        XChangeProperty(X, w, A(property), type, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
    void Remove(Window w, const char* property) { XDeleteProperty(X, w, A(property)); }

    std::unique_ptr<TXServer> Host, Nested;
    std::unique_ptr<TSdlDisplay> Game;
    Display* X = nullptr;
    Window Root = 0, Win = 0;

  private:
    test::TEnv Env_;
    bool Video_ = false;
};

// The manager the test plays.
enum class TManager {
    Bare,          // no window manager
    MarksHidden,   // an EWMH manager that sets _NET_WM_STATE_HIDDEN on a minimised window
    NoHiddenMark,  // an EWMH manager that does not (it says so in _NET_SUPPORTED)
    Gone,          // one that marked hidden windows and has ended, its check window gone
};

struct TMinimiseCase {
    const char* What;
    TManager Manager;
    bool HiddenMark;  // _NET_WM_STATE_HIDDEN on the window
    long IcccmState;  // WM_STATE: 3 iconic, 1 normal, 0 none
    long Desktop;     // _NET_WM_DESKTOP of the window: -1 none, 0xFFFFFFFF all of them
    bool Minimised;
};

// The workspace shown is 1 wherever a manager runs.
const TMinimiseCase MinimiseCases[] = {
    {"marked hidden", TManager::MarksHidden, true, 3, 1, true},
    {"marked hidden, on another workspace", TManager::MarksHidden, true, 3, 2, true},
    {"iconic but not marked: the manager has the last word", TManager::MarksHidden, false, 3, 1, false},
    {"iconic on another workspace, not marked", TManager::MarksHidden, false, 3, 2, false},
    {"normal", TManager::MarksHidden, false, 1, 1, false},
    {"no mark: iconic on the workspace shown", TManager::NoHiddenMark, false, 3, 1, true},
    {"no mark: iconic on every workspace", TManager::NoHiddenMark, false, 3, 0xFFFFFFFFL, true},
    {"no mark: iconic, no workspace given", TManager::NoHiddenMark, false, 3, -1, true},
    {"no mark: iconic on another workspace (switched away)", TManager::NoHiddenMark, false, 3, 2, false},
    {"no mark: iconic on workspace 0, 1 shown", TManager::NoHiddenMark, false, 3, 0, false},
    {"no mark: normal", TManager::NoHiddenMark, false, 1, 1, false},
    {"no mark: no state at all", TManager::NoHiddenMark, false, 0, 1, false},
    {"no mark: marked hidden all the same", TManager::NoHiddenMark, true, 1, 1, true},
    {"no manager: iconic", TManager::Bare, false, 3, -1, true},
    {"no manager: normal", TManager::Bare, false, 1, -1, false},
    {"no manager: no state", TManager::Bare, false, 0, -1, false},
    {"a manager gone: iconic", TManager::Gone, false, 3, 1, true},
    {"a manager gone: normal", TManager::Gone, false, 1, 1, false},
};

TEST_F(X11Desktop, AHiddenWindowIsMinimisedByWhatTheManagerSays) {
    if (!Have("Xvfb")) GTEST_SKIP() << "no Xvfb";
    Host = std::make_unique<TXServer>(std::vector<std::string>{"Xvfb", "-screen", "0", "1280x1024x24"});
    ASSERT_NE(Host->Number, "") << "Xvfb did not start";
    ASSERT_NO_FATAL_FAILURE(Open(Host->Number));
    for (const TMinimiseCase& c : MinimiseCases) {
        SCOPED_TRACE(c.What);
        for (const char* p : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_CURRENT_DESKTOP"})
            Remove(Root, p);
        for (const char* p : {"_NET_WM_STATE", "WM_STATE", "_NET_WM_DESKTOP"}) Remove(Win, p);
        Window check = 0;
        if (c.Manager != TManager::Bare) {
            check = XCreateSimpleWindow(X, Root, -10, -10, 1, 1, 0, 0, 0);
            SetOne(Root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check);
            SetOne(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check);
            std::vector<const char*> supported{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_DESKTOP",
                                               "_NET_CURRENT_DESKTOP"};
            if (c.Manager != TManager::NoHiddenMark) supported.push_back("_NET_WM_STATE_HIDDEN");
            SetAtoms(Root, "_NET_SUPPORTED", supported);
            SetOne(Root, "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1);
            if (c.Manager == TManager::Gone) XDestroyWindow(X, check);
        }
        if (c.HiddenMark) SetAtoms(Win, "_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"});
        if (c.IcccmState != 0) {
            const unsigned long state[2] = {static_cast<unsigned long>(c.IcccmState), 0};
            XChangeProperty(X, Win, A("WM_STATE"), A("WM_STATE"), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(state), 2);
        }
        if (c.Desktop >= 0)
            SetOne(Win, "_NET_WM_DESKTOP", XA_CARDINAL, static_cast<unsigned long>(c.Desktop));
        XSync(X, False);
        EXPECT_EQ(Game->Minimised(), c.Minimised);
        // SDL calls every unmap a minimise: only a real one is the resize that ends the game.
        TSdlEvents events(*Game);
        SDL_Event minimised{};
        minimised.type = SDL_WINDOWEVENT;
        minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
        events.Translate(minimised);
        EXPECT_EQ(events.Pending.size(), c.Minimised ? 1U : 0U);
        if (!events.Pending.empty()) {
            EXPECT_EQ(events.Pending[0].Kind, TEventKind::Resize);
        }
        if (check != 0 && c.Manager != TManager::Gone) XDestroyWindow(X, check);
    }
}

struct TStraddleCase {
    const char* What;
    int X, Y;          // the 1024 x 768 window's place
    SDL_Rect Monitor;  // the one full screen covers
};

// Monitor 1 at 0,0 1280 x 1024; monitor 2 at 1280,0 1024 x 768.
constexpr SDL_Rect First{0, 0, 1280, 1024}, Second{1280, 0, 1024, 768};
const TStraddleCase StraddleCases[] = {
    {"mostly on the first", 600, 100, First},
    {"mostly on the second", 900, 0, Second},
    {"its centre on the first's last column", 1279 - 512, 0, First},
    {"its centre on the second's first column", 1280 - 512, 0, Second},
    {"its centre on the second's last row", 1500, 767 - 384, Second},
    // The centre below the second monitor, on no monitor: the nearest one, the first by 21 pixels.
    {"its centre on neither, nearer the first", 1300 - 512, 1000 - 384, First},
    {"its centre on neither, nearer the second", 1400 - 512, 800 - 384, Second},
};

// Waits up to 2 s for the game's window to stand at the rectangle, as the server has it.
SDL_Rect WaitForPlace(Display* x, Window w, const SDL_Rect& want) {
    SDL_Rect got{};
    for (int i = 0; i < 200; ++i) {
        Window root = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(x, w, &root, &wx, &wy, &width, &height, &border, &depth);
        XTranslateCoordinates(x, w, root, 0, 0, &wx, &wy, &child);
        got = {wx, wy, int(width), int(height)};
        if (SDL_RectEquals(&got, &want)) break;
        SDL_PumpEvents();
        usleep(10000);
    }
    return got;
}

TEST_F(X11Desktop, FullScreenCoversTheMonitorThatHoldsTheWindowsCentre) {
    if (!Have("Xvfb") || !Have("Xephyr")) GTEST_SKIP() << "no Xvfb or Xephyr";
    Host = std::make_unique<TXServer>(std::vector<std::string>{"Xvfb", "-screen", "0", "2400x1200x24"});
    ASSERT_NE(Host->Number, "") << "Xvfb did not start";
    Nested = std::make_unique<TXServer>(
        std::vector<std::string>{"Xephyr", "-screen", "1280x1024", "-screen", "1024x768", "+xinerama"},
        Host->Number);
    ASSERT_NE(Nested->Number, "") << "Xephyr did not start";
    ASSERT_NO_FATAL_FAILURE(Open(Nested->Number));
    for (const TStraddleCase& c : StraddleCases) {
        SCOPED_TRACE(c.What);
        SDL_SetWindowPosition(Game->Window(), c.X, c.Y);
        const SDL_Rect placed = WaitForPlace(X, Win, {c.X, c.Y, 1024, 768});
        ASSERT_EQ(placed.x, c.X);
        ASSERT_EQ(placed.y, c.Y);
        Game->ToggleFullScreen();
        const SDL_Rect full = WaitForPlace(X, Win, c.Monitor);
        EXPECT_TRUE(SDL_RectEquals(&full, &c.Monitor))
            << full.x << "," << full.y << " " << full.w << " x " << full.h;
        // Back to a window, centred on that monitor.
        Game->ToggleFullScreen();
        const SDL_Rect back{c.Monitor.x + (c.Monitor.w - 1024) / 2, c.Monitor.y + (c.Monitor.h - 768) / 2,
                            1024, 768};
        const SDL_Rect window = WaitForPlace(X, Win, back);
        EXPECT_TRUE(SDL_RectEquals(&window, &back))
            << window.x << "," << window.y << " " << window.w << " x " << window.h;
    }
}

}  // namespace
}  // namespace zorvane

#endif

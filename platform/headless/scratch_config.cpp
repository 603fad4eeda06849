// The replay's own settings folder, and the small watcher process that removes it after the replay.
#include "platform/headless/scratch_config.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zorvane {

namespace {

// The child the watcher passes the signals on to; written before the handlers are installed.
volatile pid_t ReplayChild = 0;

constexpr int PassedOn[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void PassOn(int sig) {
    if (ReplayChild > 0) kill(ReplayChild, sig);
}

std::string TempRoot() {
    const char* t = std::getenv("TMPDIR");
    return t != nullptr && t[0] == '/' ? t : "/tmp";
}

// The child's whole life: it never returns into the caller's stack, which belongs to the watcher. It keeps
// the signal dispositions the game was started with (forked before the watcher installs its own).
[[noreturn]] void RunChild(const std::string& dir, const std::function<int()>& run, const sigset_t& oldMask) {
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    int code = 1;
    try {
        code = run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvane: %s\n", e.what());
    }
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace

int RunWithScratchConfig(const std::string& settingsText, const std::string& what, const std::function<int()>& run,
                         std::string& why) {
    std::string pattern = TempRoot() + "/zorvane-replay-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        why = "cannot make a settings folder in " + TempRoot() + ": " + std::strerror(errno);
        return -1;
    }
    const std::filesystem::path dir = pattern;
    const auto removeDir = [&dir] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    };
    if (!settingsText.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir / "zorvane", ec);
        std::ofstream out(dir / "zorvane" / "settings.reg", std::ios::binary);
        out << settingsText;
        out.close();
        if (!out) {
            removeDir();
            why = "cannot write the replay's settings in " + dir.string();
            return -1;
        }
    }
    std::fflush(nullptr);
    // Held back from the fork until the handlers are in place: a SIGTERM in between would end this process
    // by default and leave the folder behind, and the child alive.
    sigset_t passedOn, oldMask;
    sigemptyset(&passedOn);
    for (int sig : PassedOn) sigaddset(&passedOn, sig);
    sigprocmask(SIG_BLOCK, &passedOn, &oldMask);
    // A parent that ignores SIGCHLD hands that on through exec; then the child is reaped unseen, waitpid
    // fails, and a replay that failed would look like one that ran to its end.
    struct sigaction defaultChld {}, oldChld {};
    defaultChld.sa_handler = SIG_DFL;
    sigemptyset(&defaultChld.sa_mask);
    sigaction(SIGCHLD, &defaultChld, &oldChld);
    const pid_t child = fork();
    if (child < 0) {
        const int err = errno;
        sigaction(SIGCHLD, &oldChld, nullptr);
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        removeDir();
        why = std::string("cannot start the replay: ") + std::strerror(err);
        return -1;
    }
    if (child == 0) RunChild(dir.string(), run, oldMask);
    ReplayChild = child;
    struct sigaction passOn {}, old[std::size(PassedOn)];
    passOn.sa_handler = PassOn;
    sigemptyset(&passOn.sa_mask);
    // A signal the game was started ignoring (nohup's SIGHUP, SIGINT of a background job) stays ignored by
    // both, as it would be by the game itself.
    for (std::size_t i = 0; i < std::size(PassedOn); ++i) {
        sigaction(PassedOn[i], nullptr, &old[i]);
        if (old[i].sa_handler != SIG_IGN) sigaction(PassedOn[i], &passOn, nullptr);
    }
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);  // a signal held meanwhile goes on to the child now
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    const int waitErr = errno;
    for (std::size_t i = 0; i < std::size(PassedOn); ++i) sigaction(PassedOn[i], &old[i], nullptr);
    sigaction(SIGCHLD, &oldChld, nullptr);
    ReplayChild = 0;
    removeDir();
    if (waited < 0) {
        std::fprintf(stderr, "zorvane: %s: how the replay ended cannot be told: %s\n", what.c_str(),
                     std::strerror(waitErr));
        return 1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (!WIFSIGNALED(status)) return 1;
    const int sig = WTERMSIG(status);
    std::fprintf(stderr, "zorvane: %s: the replay ended by a signal (%s)\n", what.c_str(), strsignal(sig));
    for (int p : PassedOn) {
        if (p == sig) {
            std::signal(sig, SIG_DFL);
            raise(sig);
        }
    }
    return 128 + sig;
}

}  // namespace zorvane

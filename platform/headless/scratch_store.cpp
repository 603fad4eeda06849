// The replay's own settings folder, made and removed in the replay's own process, and its stop signals.
#include "platform/headless/scratch_store.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zorvane {

namespace {

std::string TempRoot() {
    const char* t = std::getenv("TMPDIR");
    return t != nullptr && t[0] == '/' ? t : "/tmp";
}

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction OldActions[std::size(StopSignals)];

volatile std::sig_atomic_t CaughtSignal = 0;

void Note(int sig) { CaughtSignal = sig; }

}  // namespace

TScratchStore::TScratchStore(const std::string& settingsText) {
    std::string pattern = TempRoot() + "/zorvane-replay-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        Error_ = "cannot make a settings folder in " + TempRoot() + ": " + std::strerror(errno);
        return;
    }
    Dir_ = pattern;
    const std::filesystem::path file = std::filesystem::path(Dir_) / "zorvane" / "settings.reg";
    File_ = file.string();
    if (settingsText.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << settingsText;
    out.close();
    if (!out) Error_ = "cannot write the replay's settings in " + Dir_;
}

TScratchStore::~TScratchStore() {
    if (Dir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(Dir_, ec);
}

TStopSignals::TStopSignals() {
    CaughtSignal = 0;
    struct sigaction note = {};
    note.sa_handler = Note;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;  // no SA_RESTART: a call blocked when the signal comes gives up instead of waiting on
    for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
        sigaction(StopSignals[i], nullptr, &OldActions[i]);
        if (OldActions[i].sa_handler != SIG_IGN) sigaction(StopSignals[i], &note, nullptr);
    }
}

TStopSignals::~TStopSignals() {
    for (std::size_t i = 0; i < std::size(StopSignals); ++i)
        sigaction(StopSignals[i], &OldActions[i], nullptr);
}

int TStopSignals::Caught() { return CaughtSignal; }

void TStopSignals::EndByCaught() {
    const int sig = CaughtSignal;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);  // not reached: the default action of every stop signal ends the process
}

}  // namespace zorvane

// The program entry: command-line options, the real or headless backends, and the run.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/form_main.h"
#include "app/language_start.h"
#include "app/settings.h"
#include "assets/embedded.h"
#include "platform/application.h"
#include "platform/calendar.h"
#include "platform/file_write.h"
#include "platform/formats/file_read.h"
#include "platform/formats/png.h"
#include "platform/formats/replay_log.h"
#include "platform/headless/backends.h"
#include "platform/headless/scratch_store.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/sdl/start.h"
#include "platform/xdg_base.h"

namespace zorvane {
namespace {

struct TOptions {
    bool Window = false;
    std::string Replay, Record, Dump;
    std::optional<TLanguage> Language;  // none: the desktop's
};

// The languages come from their table, so that a new row shows here with nothing else to change.
std::string Usage() {
    const std::string choice = LanguageOptions("|", "|");
    std::string languages;
    for (const TLanguageRow& row : LanguageTable) {
        languages += languages.empty() ? "" : ", ";
        languages += std::string(row.Option) + " " + std::string(row.Name);
    }
    std::string text =
        "Usage: zorvane [--window] [--lang=" + choice +
        "] [--replay FILE] [--record FILE] [--dump DIR]\n"
        "               [--help] [--version]\n"
        "  --window         play in a 1024 x 768 window instead of full screen (Alt+Enter switches "
        "at any time)\n"
        "  --lang=LANG      the texts in this language for this run, whatever the desktop's "
        "language\n"
        "                   (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) says; LANG is one of:\n";
    // The list broken at commas, so that each line stays within 110 columns.
    std::string line = "                   ";
    for (std::size_t at = 0; at < languages.size();) {
        std::size_t end = languages.find(", ", at);
        end = end == std::string::npos ? languages.size() : end + 2;
        if (line.size() + (end - at) > 110) {
            text += line + "\n";
            line = "                   ";
        }
        line += languages.substr(at, end - at);
        at = end;
    }
    text += line + "\n";
    text +=
        "  --record FILE    play as usual and write the input log of the run to FILE (F12 adds a mark)\n"
        "  --replay FILE    run an input log without a window or sound, on a virtual clock\n"
        "  --dump DIR       with --replay: write the screen as PNG into DIR at every present, or only at "
        "the\n"
        "                   log's marks when it has any\n"
        "  --help           show this text\n"
        "  --version        show the version\n";
    return text;
}

// Returns the options, or an exit code when the run ends here. Every argument is checked before --help or
// --version answers, so a mistyped line is told, not passed over.
std::optional<TOptions> ParseOptions(int argc, char** argv, int& exitCode) {
    TOptions o;
    const char* alone = nullptr;  // --help or --version, which take nothing beside them
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zorvane: %s needs a value\n", a.c_str());
                return false;
            }
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h" || a == "--version") {
            if (alone == nullptr) alone = argv[i];
        } else if (a == "--lang" || a.rfind("--lang=", 0) == 0) {
            std::string lang;
            if (a == "--lang") {
                ok = value(lang);
            } else {
                lang = a.substr(7);
            }
            const std::optional<TLanguage> chosen = LanguageOfOption(lang);
            if (ok && !chosen) {
                std::fprintf(stderr, "zorvane: --lang takes %s, not \"%s\"\n",
                             LanguageOptions(", ", " or ").c_str(), lang.c_str());
                ok = false;
            }
            if (ok) o.Language = chosen;
        } else if (a == "--window") {
            o.Window = true;
        } else if (a == "--replay") {
            ok = value(o.Replay);
        } else if (a == "--record") {
            ok = value(o.Record);
        } else if (a == "--dump") {
            ok = value(o.Dump);
        } else {
            std::fprintf(stderr, "zorvane: %s %s (try --help)\n",
                         a.starts_with('-') ? "unknown option" : "unexpected argument", a.c_str());
            ok = false;
        }
        if (!ok) {
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (alone != nullptr) {
        if (argc > 2) {
            std::fprintf(stderr, "zorvane: %s takes no other arguments\n", alone);
            exitCode = 2;
        } else if (std::strcmp(alone, "--version") == 0) {
            std::printf("zorvane %s\n", ZORVANE_VERSION);
            exitCode = 0;
        } else {
            std::fputs(Usage().c_str(), stdout);
            exitCode = 0;
        }
        return std::nullopt;
    }
    const char* clash = !o.Replay.empty() && !o.Record.empty() ? "--replay and --record cannot be combined"
                        : !o.Dump.empty() && o.Replay.empty()  ? "--dump works only with --replay"
                                                               : nullptr;
    if (clash != nullptr) {
        std::fprintf(stderr, "zorvane: %s\n", clash);
        exitCode = 2;
        return std::nullopt;
    }
    return o;
}

// The clock of a real run, counted from the form's creation, so a recorded log starts at 0 as a replay does.
class TRunClock : public IClock {
  public:
    explicit TRunClock(IClock& real) : Real_(&real) {}
    std::uint64_t Start = 0;
    std::uint64_t NowMs() override { return Real_->NowMs() - Start; }

  private:
    IClock* Real_;
};

// DIFFERENCE(record-replay): a run can be recorded and played back headless, for regression tests and bug
// reports. Writes every event the loop hands to the form into the log, then passes it on.
class TRecordingSink : public IEventSink {
  public:
    TRecordingSink(IEventSink& inner, IClock& clock, TReplayLogWriter& writer)
        : Inner_(&inner), Clock_(&clock), Writer_(&writer) {}
    void HandleEvent(const TEvent& e) override {
        Writer_->Event(Clock_->NowMs(), e);
        Inner_->HandleEvent(e);
    }

  private:
    IEventSink* Inner_;
    IClock* Clock_;
    TReplayLogWriter* Writer_;
};

// With ZORVANE_TRACE_FIRST_PRESENT set, the start-up stages write their wall-clock time to stderr, for the
// whole-process benchmark; the display writes "first-present" itself.
bool Tracing() { return std::getenv("ZORVANE_TRACE_FIRST_PRESENT") != nullptr; }
void Trace(const char* stage) {
    if (!Tracing()) return;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::fprintf(stderr, "%s %lld.%09ld\n", stage, static_cast<long long>(ts.tv_sec), ts.tv_nsec);
}

// The screen as a PNG file, whole or not at all: "" when written, else why not.
std::string SavePng(const TSurface& s, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePngRgb565(s.Pixels(), s.Width(), s.Height());
    if (png.empty()) return "the picture cannot be encoded";
    return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// The pictures of --dump. A folder that stops taking them (a full disk) ends the dump there: no part of a
// picture is left, the pictures after it are not written either, and the end of the replay says once which
// were not. The replay then fails: its pictures are what it was run for.
class TDump {
  public:
    void Save(const TSurface& s, const std::string& path) {
        if (Lost_ > 0) {
            ++Lost_;
            Last_ = path;
            return;
        }
        std::string why = SavePng(s, path);
        if (why.empty()) return;
        Lost_ = 1;
        First_ = Last_ = path;
        Why_ = std::move(why);
    }
    bool Failed() const { return Lost_ > 0; }
    void Report() const {
        // A stop signal cut the write short (a FIFO nobody reads): that end is told by itself.
        if (Lost_ == 0 || TStopSignals::Caught() != 0) return;
        if (Lost_ == 1) {
            std::fprintf(stderr, "zorvane: %s: cannot be written (%s); it is not in the dump\n",
                         First_.c_str(), Why_.c_str());
            return;
        }
        const std::string after =
            Lost_ == 2 ? "the picture" : "the " + std::to_string(Lost_ - 1) + " pictures";
        std::fprintf(
            stderr,
            "zorvane: %s: cannot be written (%s); neither it nor %s after it, to %s, are in the dump\n",
            First_.c_str(), Why_.c_str(), after.c_str(), std::filesystem::path(Last_).filename().c_str());
    }

  private:
    long Lost_ = 0;  // pictures not written, from the first that failed on
    std::string First_, Last_, Why_;
};

std::string Numbered(const std::string& dir, const char* pattern, long n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return (std::filesystem::path(dir) / name).string();
}

// At a mark the back surface goes out as a picture; everything else reaches the form unchanged.
class TReplaySink : public IEventSink {
  public:
    TReplaySink(TFormMain& form, const std::string& dumpDir, TDump& dump)
        : Form_(&form), Dir_(dumpDir), Dump_(&dump) {}
    void HandleEvent(const TEvent& e) override {
        if (e.Kind == TEventKind::Mark && !Dir_.empty())
            Dump_->Save(Form_->DXDraw.Surface, Numbered(Dir_, "mark-%03ld.png", ++Marks_));
        Form_->HandleEvent(e);
    }

  private:
    TFormMain* Form_;
    std::string Dir_;
    TDump* Dump_;
    long Marks_ = 0;
};

// A replay starts at midnight of the log's day and counts on from there on its own clock.
double ReplayStart(const TCivilDate& d) { return ToDateTime(d.Year, d.Month, d.Day, 0, 0, 0); }

// The replay itself, on the settings store it was given; a stop signal ends its events early.
int PlayReplay(const TOptions& o, const TReplayLog& log, const std::string& settingsFile) {
    THeadlessRig rig;
    for (const TTimedEvent& t : log.Events) rig.Events.Add(t.At, t.Event);
    rig.Events.EndAt = log.EndAt;
    TStoppableEvents events(rig.Events);
    long frames = 0;
    TDump dump;
    if (!o.Dump.empty() && log.Marks == 0)
        rig.Display.OnPresent = [&](const TSurface& s) {
            dump.Save(s, Numbered(o.Dump, "%06ld.png", ++frames));
        };
    TMersenneRandom random(log.Seed);
    TManualCalendar calendar(rig.Clock, ReplayStart(log.Date));
    TPlatform platform = rig.Platform(random);
    platform.Events = &events;
    platform.Calendar = &calendar;
    platform.SettingsFile = settingsFile;

    TApplication app(events, rig.Clock);
    TFormMain form(app, platform);
    TReplaySink sink(form, o.Dump, dump);
    form.Show();
    app.Run(sink);
    dump.Report();
    return dump.Failed() ? 1 : 0;
}

int RunReplay(const TOptions& o) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (ReadBoundedFile(o.Replay, MaxReplayLogBytes, bytes, why) == TFileRead::Read && bytes.empty())
        why = "is empty";
    if (!why.empty()) {
        std::fprintf(stderr, "zorvane: %s: %s; nothing to replay\n", o.Replay.c_str(), why.c_str());
        return 1;
    }
    const TReplayLog log = ParseReplayLogReporting(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), o.Replay);
    bytes = {};
    if (log.OtherVersion) {
        std::fprintf(stderr,
                     "zorvane: %s: the input log is of version '%s', and this game reads version %s only; "
                     "nothing replayed\n",
                     o.Replay.c_str(), VisibleBytes(*log.OtherVersion).c_str(),
                     std::string(ReplayLogVersion).c_str());
        return 1;
    }
    if (!o.Dump.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.Dump, ec);
        if (!std::filesystem::is_directory(o.Dump)) {
            std::fprintf(stderr, "zorvane: cannot make the folder %s\n", o.Dump.c_str());
            return 1;
        }
    }
    const std::string settings = log.Settings.empty()
                                     ? std::string()
                                     : ReplaySettingsText(log.Settings, std::string(HKEY_CURRENT_USER.Name) +
                                                                            std::string(SettingsKey));
    int code = 1;
    {
        // The signals first: one that comes while the folder is made already finds it noted. The folder goes
        // before they are handed back, so none can end the process in between and leave it behind.
        TStopSignals stop;
        TScratchStore store(settings);
        if (!store.Error().empty()) {
            std::fprintf(stderr, "zorvane: %s: %s\n", o.Replay.c_str(), store.Error().c_str());
            return 1;
        }
        code = PlayReplay(o, log, store.SettingsFile());
    }
    if (const int sig = TStopSignals::Caught(); sig != 0) {
        std::fprintf(stderr, "zorvane: %s: the replay ended by a signal (%s)\n", o.Replay.c_str(),
                     strsignal(sig));
        std::fflush(nullptr);
        TStopSignals::EndByCaught();
    }
    return code;
}

// The day a recording starts on, for its log's date line.
TCivilDate Today() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return TCivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t ClockSeed() {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(t).count());
    return seed == 0 ? 1 : seed;
}

// The input log of --record: the file, and the writer that fills it (neither for a run not recorded).
struct TRecording {
    std::unique_ptr<std::ofstream> File;
    std::unique_ptr<TReplayLogWriter> Writer;
};

// Opens the log of --record and writes its head: the random seed it gives the run, today's date and the
// settings the run starts from. False, with one line on stderr, when the file cannot be written.
bool StartRecording(const std::string& path, const std::string& settingsFile, TRecording& log,
                    std::uint64_t& seed) {
    log.File = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*log.File) {
        std::fprintf(stderr, "zorvane: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    log.Writer = std::make_unique<TReplayLogWriter>(*log.File);
    seed = ClockSeed();
    log.Writer->Version();
    log.Writer->Seed(seed);
    log.Writer->Date(Today());
    // A store that cannot be read is reported by the store itself as the game starts; here it only leaves
    // the log without settings lines.
    std::vector<std::uint8_t> settings;
    std::string why;
    if (!settingsFile.empty() &&
        ReadBoundedFile(settingsFile, MaxSettingsFileBytes, settings, why) == TFileRead::Read)
        log.Writer->Settings(
            std::string_view(reinterpret_cast<const char*>(settings.data()), settings.size()));
    return true;
}

// DIFFERENCE(window-option): --window starts in a 1024 x 768 window, for playing beside other work.
bool OpenWindow(TSdlRun& sdl, const TOptions& o) {
    const TWindowIcon icon{WindowIcon.Name, WindowIcon.Data, WindowIcon.Size};
    return sdl.Open(!o.Window, icon, Tracing(), Trace);
}

// SDL's window, input and sound, with the run's own clock, random source and settings store.
TPlatform RealPlatform(TSdlRun& sdl, TRunClock& clock, TMersenneRandom& random,
                       const std::string& settingsFile) {
    TPlatform platform;
    sdl.Fill(platform);
    platform.Clock = &clock;
    platform.Random = &random;
    platform.SettingsFile = settingsFile;
    // The faces the player adds, where the data files are looked for (face.dxg there would replace the
    // built-in face, so they have a file of their own).
    const std::string data = XdgUserDir("XDG_DATA_HOME", ".local/share");
    if (!data.empty()) platform.OwnFacesFile = data + "/zorvane/own-faces.dxg";
    return platform;
}

// Shows the form and runs the event loop to the run's end, every event written into the log first when the
// run is recorded. The exit code: 1 when the log could not be written whole.
// What a lost display leaves time for: the save a close makes.
void SaveBeforeTheEnd() {
    if (FormMain != nullptr) FormMain->SaveSettings();
}

// From the form's creation, which reads the store, to its end: only a form that has read the store saves it.
struct TSaveOnDisplayLoss {
    TSaveOnDisplayLoss() { SaveOnDisplayLoss(SaveBeforeTheEnd); }
    ~TSaveOnDisplayLoss() { SaveOnDisplayLoss(nullptr); }
};

int PlayForm(TApplication& app, TPlatform& platform, TRunClock& clock, TRecording& log,
             const std::string& logPath) {
    TFormMain form(app, platform);
    const TSaveOnDisplayLoss saveOnLoss;
    Trace("form-created");
    form.Show();
    if (!log.Writer) {
        app.Run(form);
        return 0;
    }
    TRecordingSink sink(form, clock, *log.Writer);
    app.Run(sink);
    log.Writer->End(clock.NowMs());
    if (*log.File) return 0;
    std::fprintf(stderr, "zorvane: writing %s failed\n", logPath.c_str());
    return 1;
}

// The run over a started video subsystem; everything it opens is closed again when it returns.
int PlayOnSdl(const TOptions& o) {
    TRecording log;
    std::uint64_t seed = 0;                               // the clock's, as the game always did
    const std::string settingsFile = RegistryFilePath();  // the one place the user's store is looked up
    if (!o.Record.empty() && !StartRecording(o.Record, settingsFile, log, seed)) return 1;
    TSdlRun sdl;
    if (!OpenWindow(sdl, o)) return 1;
    TRunClock clock(sdl.Clock());
    TMersenneRandom random(seed);
    TPlatform platform = RealPlatform(sdl, clock, random, settingsFile);
    TApplication app(sdl.Events(), clock);
    clock.Start = sdl.Clock().NowMs();
    return PlayForm(app, platform, clock, log, o.Record);
}

int RunReal(const TOptions& o) {
    Trace("main");
    if (!StartSdlVideo()) return 1;
    const int code = PlayOnSdl(o);
    StopSdl();
    return code;
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
    zorvane::UseSdlEngines();
    int exitCode = 0;
    const auto options = zorvane::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    zorvane::StartLanguage(options->Language);
    try {
        return options->Replay.empty() ? zorvane::RunReal(*options) : zorvane::RunReplay(*options);
    } catch (const std::exception& e) {
        // The handlers report what they can themselves; whatever still escapes ends the run with its
        // message instead of an abort.
        std::fprintf(stderr, "zorvane: %s\n", e.what());
        return 1;
    }
}

// Reading and writing the input log of a run.
#include "platform/formats/replay_log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace zorvane {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <typename T>
bool Number(std::string_view word, T& value, T lo, T hi) {
    T v{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
    value = v;
    return true;
}

struct TKindName {
    std::string_view Name;
    TEventKind Kind;
};
// The events that carry nothing but their time.
constexpr TKindName PlainKinds[] = {{"close", TEventKind::Close},         {"resize", TEventKind::Resize},
                                    {"music", TEventKind::MusicFinished}, {"lost", TEventKind::SurfaceLost},
                                    {"mark", TEventKind::Mark},           {"repaint", TEventKind::Repaint}};

constexpr int MaxX = TDXDraw::SurfaceWidth - 1, MaxY = TDXDraw::SurfaceHeight - 1;

}  // namespace

TReplayLog ParseReplayLog(std::string_view text,
                          const std::function<void(int line, const std::string& why)>& onError) {
    TReplayLog log;
    std::uint64_t last = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (line.substr(0, 9) == "settings " || line == "settings" || line == "settings\r") {
            std::string_view rest = line.substr(std::min<std::size_t>(9, line.size()));
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            log.Settings.emplace_back(rest);
            continue;
        }
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = Words(line);
        if (w.empty()) continue;
        const auto bad = [&](const std::string& why) {
            if (onError) onError(lineNo, why);
        };
        if (w[0] == "seed") {
            std::uint64_t seed = 0;
            if (log.HasSeed) {
                bad("a second seed line");
            } else if (w.size() != 2 || !Number<std::uint64_t>(w[1], seed, 1, UINT64_MAX)) {
                bad("expected 'seed N' with N from 1 up");
            } else {
                log.Seed = seed;
                log.HasSeed = true;
            }
            continue;
        }
        std::uint64_t at = 0;
        if (w.size() < 2 || !Number<std::uint64_t>(w[0], at, 0, UINT64_MAX / 2)) {
            bad("expected 'seed N' or a time in milliseconds and an event");
            continue;
        }
        if (log.HasEnd) {
            bad("an event after the end line");
            continue;
        }
        if (at < last) {
            bad("the time goes backwards");
            continue;
        }
        TEvent e;
        const std::string_view kind = w[1];
        bool ok = false;
        std::string why = "unknown event '" + std::string(kind) + "'";
        if (kind == "move" || kind == "down") {
            const bool down = kind == "down";
            const std::size_t n = down ? 5 : 4;
            why = down ? "expected 'T down B X Y'" : "expected 'T move X Y'";
            e.Kind = down ? TEventKind::MouseDown : TEventKind::MouseMove;
            std::size_t k = 2;
            ok = w.size() == n && (!down || Number(w[k++], e.Button, 1, 3)) && Number(w[k], e.X, 0, MaxX) &&
                 Number(w[k + 1], e.Y, 0, MaxY);
        } else if (kind == "key") {
            why = "expected 'T key C' with C from -1 to 255";
            e.Kind = TEventKind::KeyPress;
            ok = w.size() == 3 && Number(w[2], e.Key, -1, 255);
        } else if (kind == "end") {
            why = "expected 'T end'";
            ok = w.size() == 2;
            if (ok) {
                log.HasEnd = true;
                log.EndAt = at;
                last = at;
            }
            if (!ok) bad(why);
            continue;
        } else {
            for (const TKindName& p : PlainKinds) {
                if (kind == p.Name) {
                    why = "expected 'T " + std::string(p.Name) + "'";
                    e.Kind = p.Kind;
                    ok = w.size() == 2;
                }
            }
        }
        if (!ok) {
            bad(why);
            continue;
        }
        last = at;
        if (e.Kind == TEventKind::Mark) ++log.Marks;
        log.Events.push_back({at, e});
    }
    if (!log.HasEnd) log.EndAt = last;
    return log;
}

TReplayLog ParseReplayLogReporting(std::string_view text, const std::string& fileName) {
    return ParseReplayLog(text, [&fileName](int line, const std::string& why) {
        std::fprintf(stderr, "%s:%d: %s; line skipped\n", fileName.c_str(), line, why.c_str());
    });
}

std::string FormatReplayEvent(std::uint64_t at, const TEvent& e) {
    const std::string t = std::to_string(at) + " ";
    switch (e.Kind) {
        case TEventKind::MouseMove:
            return t + "move " + std::to_string(e.X) + " " + std::to_string(e.Y);
        case TEventKind::MouseDown:
            return t + "down " + std::to_string(e.Button) + " " + std::to_string(e.X) + " " +
                   std::to_string(e.Y);
        case TEventKind::KeyPress:
            return t + "key " + std::to_string(e.Key);
        default:
            break;
    }
    for (const TKindName& p : PlainKinds) {
        if (p.Kind == e.Kind) return t + std::string(p.Name);
    }
    return {};
}

void TReplayLogWriter::Seed(std::uint64_t seed) {
    *Out_ << "# zorvane input log\nseed " << seed << "\n";
    Out_->flush();
}

void TReplayLogWriter::Settings(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        *Out_ << "settings " << line << "\n";
        pos = nl + 1;
    }
    Out_->flush();
}

void TReplayLogWriter::Event(std::uint64_t at, const TEvent& e) {
    if (at < Last_) at = Last_;
    const std::string line = FormatReplayEvent(at, e);
    if (line.empty()) return;
    Last_ = at;
    // Flushed line by line, so a run that dies still leaves its log up to that point.
    *Out_ << line << "\n";
    Out_->flush();
}

void TReplayLogWriter::End(std::uint64_t at) {
    if (at < Last_) at = Last_;
    Last_ = at;
    *Out_ << at << " end\n";
    Out_->flush();
}

}  // namespace zorvane

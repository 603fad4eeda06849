// Reading and writing the input log of a run.
#include "platform/formats/replay_log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace zorvane {

namespace {

// Splits a line at runs of spaces and tabs and never yields an empty word, so a blank line gives
// an empty list. The words are views into the caller's text and live no longer than it does.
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

// Takes the word only if all of it is a number between lo and hi, both included. "12x", "+5", an
// empty word and a number too large for T all fail, and a failure leaves value as it was.
template <typename T>
bool Number(std::string_view word, T& value, T lo, T hi) {
    T v{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
    value = v;
    return true;
}

// One table serves both directions: ParseReplayLog looks a kind up by its name and
// FormatReplayEvent a name by its kind, so an entry added here is both read and written.
struct TKindName {
    std::string_view Name;
    TEventKind Kind;
};
// The events that carry nothing but their time.
constexpr TKindName PlainKinds[] = {{"close", TEventKind::Close},         {"resize", TEventKind::Resize},
                                    {"music", TEventKind::MusicFinished}, {"lost", TEventKind::SurfaceLost},
                                    {"mark", TEventKind::Mark},           {"repaint", TEventKind::Repaint}};

// The last column and row of the back surface; mouse places count from 0, so these are the upper
// bounds the parser accepts.
constexpr int MaxX = BackSurfaceWidth - 1, MaxY = BackSurfaceHeight - 1;

// Bad lines told one by one before the rest are only counted: a file that is no log at all should not fill
// the terminal.
constexpr int ToldBadLines = 10;

// By the Gregorian rule 2024 and 2000 are leap years, 1900 is not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "YYYY-MM-DD", a day that exists, years 1 to 9999 (what the table can show).
bool ParseDate(std::string_view word, TCivilDate& date) {
    // The exact length makes the fixed substr positions below valid and demands leading zeros:
    // "2024-3-05" is refused.
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') return false;
    // Filled in a local first, so a date refused halfway leaves the caller's date untouched.
    TCivilDate d;
    if (!Number(word.substr(0, 4), d.Year, 1, 9999) || !Number(word.substr(5, 2), d.Month, 1, 12) ||
        !Number(word.substr(8, 2), d.Day, 1, 31))
        return false;
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For 2023-02-29 the limit is 28 and the day is refused; for 2024-02-29 the leap day raises it
    // to 29. The month was checked above, so the index stays within the table.
    if (d.Day > Days[d.Month - 1] + (d.Month == 2 && LeapYear(d.Year) ? 1 : 0)) return false;
    date = d;
    return true;
}

// A carriage return is stripped only at the end, where a CRLF line end leaves one.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Goes through the text once, line by line. Each line either adds to the log or is reported and
// leaves it unchanged, so parsing carries on after a bad line; only a version line of another
// format stops it early.
TReplayLog ParseReplayLog(std::string_view text,
                          const std::function<void(int line, const std::string& why)>& onError) {
    TReplayLog log;
    std::uint64_t last = 0;
    int lineNo = 0;
    bool anyItem = false;  // an item other than the version line read so far
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        // For a last line without a newline, this steps past the end of the text and ends the
        // loop.
        pos = nl + 1;
        ++lineNo;
        // Tested before comments are cut and words are split, since a settings text may hold '#'
        // and its spacing matters. The keyword has to start in the first column.
        if (line.substr(0, 9) == "settings " || line == "settings" || line == "settings\r") {
            // A bare "settings" has only 8 characters, so the cut is capped at the line's length
            // and stores an empty settings line.
            std::string_view rest = line.substr(std::min<std::size_t>(9, line.size()));
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            log.Settings.emplace_back(rest);
            anyItem = true;
            continue;
        }
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = Words(line);
        if (w.empty()) continue;
        const auto bad = [&](const std::string& why) {
            // An empty onError is allowed; bad lines are then skipped silently.
            if (onError) onError(lineNo, why);
        };
        if (w[0] == "version") {
            if (anyItem) {
                bad("the version line comes before every other item");
                continue;
            }
            anyItem = true;
            if (w.size() == 2 && w[1] == ReplayLogVersion) continue;
            // Another format (or none this game can tell): its lines cannot be read as this one's.
            log.OtherVersion = std::string(Trimmed(line.substr(line.find("version") + 7)));
            return log;
        }
        // Set even if the line turns out to be bad, so a version line after an unreadable one is
        // still refused.
        anyItem = true;
        if (w[0] == "date") {
            // HasDate is set only by a good line, so a valid date after a malformed one still
            // counts, while a second valid one does not replace the first. Seed lines work the
            // same way.
            if (log.HasDate) {
                bad("a second date line");
            } else if (w.size() != 2 || !ParseDate(w[1], log.Date)) {
                bad("expected 'date YYYY-MM-DD' with a day that exists");
            } else {
                log.HasDate = true;
            }
            continue;
        }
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
        // Equal times are fine: several events may share one millisecond. The end line passes this
        // check too, so it cannot lie before the last event.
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
            const std::size_t k = down ? 3 : 2;  // a press names its button before the place
            // The word count is tested first, which keeps the indexes after it in range. In "12
            // down 1 40 50" n is 5 and k is 3, so the button is 1, X is 40 and Y is 50.
            ok = w.size() == n && (!down || Number(w[2], e.Button, 1, 3)) && Number(w[k], e.X, 0, MaxX) &&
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
            // A name missing from the table leaves ok false and the "unknown event" reason in
            // place.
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
        // Moved on only by accepted lines, so a bad line with a huge time does not make the good
        // ones after it look late.
        last = at;
        if (e.Kind == TEventKind::Mark) ++log.Marks;
        log.Events.push_back({at, e});
    }
    if (!log.HasEnd) log.EndAt = last;
    return log;
}

std::string VisibleBytes(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte past ASCII could be negative and would
        // print as more than two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped as well, so a real "\x09" in the text cannot be mistaken for an
        // escaped tab.
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

TReplayLog ParseReplayLogReporting(std::string_view text, const std::string& fileName) {
    int bad = 0;
    TReplayLog log = ParseReplayLog(text, [&](int line, const std::string& why) {
        // Counts every bad line but prints only the first ten; with 13 of them, the closing
        // message says 3 more.
        if (++bad <= ToldBadLines)
            std::fprintf(stderr, "zorvane: %s:%d: %s; line skipped\n", fileName.c_str(), line,
                         VisibleBytes(why).c_str());
    });
    if (bad > ToldBadLines)
        std::fprintf(stderr, "zorvane: %s: %d more bad lines skipped\n", fileName.c_str(),
                     bad - ToldBadLines);
    return log;
}

// Two passes: the first finds out whether the lines bring their own header, the second copies them
// and puts in the key line if needed. Without any lines the result is just the header and a blank
// line.
std::string ReplaySettingsText(const std::vector<std::string>& lines, std::string_view gameKey) {
    // Only what a line is matters here: blank and ';' lines are neutral, "[" opens a key, and the first
    // line that says something must be the header for the file to be a settings file at all.
    bool header = false, key = false;
    for (const std::string& l : lines) {
        const std::string_view t = Trimmed(l);
        if (t.empty() || t.front() == ';') continue;
        header = t.rfind("Windows Registry Editor Version", 0) == 0 || t == "REGEDIT4";
        break;
    }
    std::string text;
    if (!header) text = "Windows Registry Editor Version 5.00\n\n";
    // A header added here counts as seen; otherwise the first line that is not neutral is the
    // log's own header and must not be taken for a value.
    bool seenHeader = !header;
    for (const std::string& l : lines) {
        const std::string_view t = Trimmed(l);
        const bool neutral = t.empty() || t.front() == ';';
        if (!seenHeader) {
            seenHeader = !neutral;
        } else if (!key && !neutral) {
            // Decided once, at the first line with content after the header. If that is a value,
            // the key line goes right before it, after any comments already copied; if it is a key
            // line, nothing is added.
            key = true;
            if (t.front() != '[') {
                // Appended piece by piece: GCC 12 takes the temporary of "[" + key for an overlapping copy.
                text += '[';
                text += gameKey;
                text += "]\n";
            }
        }
        text += l;
        text += "\n";
    }
    return text;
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
    // An event kind that is not in the table either gives an empty string, which the writer's
    // Event takes as nothing to write.
    for (const TKindName& p : PlainKinds) {
        if (p.Kind == e.Kind) return t + std::string(p.Name);
    }
    return {};
}

void TReplayLogWriter::Version() {
    *Out_ << "# zorvane input log\nversion " << ReplayLogVersion << "\n";
    Out_->flush();
}

void TReplayLogWriter::Seed(std::uint64_t seed) {
    *Out_ << "seed " << seed << "\n";
    Out_->flush();
}

// Zero padding gives the ten characters ParseDate insists on: year 7 is written as 0007.
void TReplayLogWriter::Date(const TCivilDate& date) {
    char line[32];
    std::snprintf(line, sizeof line, "date %04d-%02d-%02d\n", date.Year, date.Month, date.Day);
    *Out_ << line;
    Out_->flush();
}

// Blank lines inside the text become settings lines with nothing after the keyword, so they
// survive the round trip. A closing newline adds no extra line, and CRLF ends are reduced to plain
// newlines.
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
    // An event stamped earlier than the last written one takes that one's time, as the parser
    // would refuse it otherwise: after 500, an event at 480 is logged at 500.
    if (at < Last_) at = Last_;
    const std::string line = FormatReplayEvent(at, e);
    if (line.empty()) return;
    // Left alone when nothing was written, so an event the log does not keep cannot push later
    // times forward.
    Last_ = at;
    // Flushed line by line, so a run that dies still leaves its log up to that point.
    *Out_ << line << "\n";
    Out_->flush();
}

// Comes last: the parser refuses any event after the end line.
void TReplayLogWriter::End(std::uint64_t at) {
    if (at < Last_) at = Last_;
    Last_ = at;
    *Out_ << at << " end\n";
    Out_->flush();
}

}  // namespace zorvane

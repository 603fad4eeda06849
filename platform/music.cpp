// The media player's modes over a music backend.
#include "platform/music.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/formats/file_read.h"
#include "platform/formats/midi_check.h"

namespace zorvane {

namespace {

// By its signature: a standard MIDI file, or one wrapped in RIFF. The rest is the backend's to judge.
bool IsMidi(const std::vector<std::uint8_t>& b) {
    if (b.size() >= 4 && std::memcmp(b.data(), "MThd", 4) == 0) return true;
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "RMID", 4) == 0;
}

}  // namespace

// The file's bytes, checked: false with Error set.
bool TMediaPlayer::Read(std::vector<std::uint8_t>& bytes) {
    Error.clear();
    if (ReadBoundedFile(FileName, MaxMusicBytes, bytes, Error) == TFileRead::Read && bytes.empty())
        Error = "is empty";
    if (Error.empty() && !IsMidi(bytes)) Error = "is not a MIDI file";
    std::string why;
    if (Error.empty() && !CheckMidiFile(bytes.data(), bytes.size(), why)) Error = "cannot be played: " + why;
    return Error.empty();
}

bool TMediaPlayer::Open() {
    Mode_ = TMPModes::mpNotReady;
    Loaded_ = false;
    Error.clear();
    if (!Backend_ || FileName.empty()) return false;
    std::vector<std::uint8_t> bytes;
    if (!Read(bytes) || !Backend_->Accepts(bytes, Error)) return false;
    Backend_->OnFinished = [this] { Finished(); };
    Mode_ = TMPModes::mpStopped;
    return true;
}

void TMediaPlayer::Close(const std::string& why) {
    Error = why;
    std::fprintf(stderr, "zorvane: %s: %s; no music\n", FileName.c_str(), Error.c_str());
    Backend_->Halt();
    Mode_ = TMPModes::mpNotReady;
}

bool TMediaPlayer::Prepare() {
    if (Mode_ == TMPModes::mpNotReady) return false;
    if (Loaded_) return true;
    // Read again: what start-up checked was let go. A file changed since then is judged anew.
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!Read(bytes)) {
        Close(Error);
        return false;
    }
    if (!Backend_->Open(std::move(bytes), why)) {
        Close(why);
        return false;
    }
    Loaded_ = true;
    return true;
}

void TMediaPlayer::Play() {
    if (!Prepare()) return;
    if (Mode_ == TMPModes::mpPaused) {
        Backend_->Resume();
    } else if (Mode_ == TMPModes::mpStopped) {
        // Stopped is at the beginning or at the end; either way the piece starts from its beginning
        // (automatic rewind).
        Backend_->Play();
    }
    Mode_ = TMPModes::mpPlaying;
}

void TMediaPlayer::Pause() {
    if (Mode_ == TMPModes::mpPlaying) {
        Backend_->Pause();
        Mode_ = TMPModes::mpPaused;
    } else if (Mode_ == TMPModes::mpPaused) {
        Backend_->Resume();
        Mode_ = TMPModes::mpPlaying;
    }
}

void TMediaPlayer::Rewind() {
    if (Mode_ == TMPModes::mpNotReady) return;
    // A halt and a fresh play on the next Play: MIDI cannot be rewound in place.
    Backend_->Halt();
    Mode_ = TMPModes::mpStopped;
}

void TMediaPlayer::Finished() {
    if (Mode_ != TMPModes::mpPlaying) return;
    // DIFFERENCE(refused-tune-closed): a tune the synthesiser refuses ends as soon as it starts, and the
    // music loop would start it again at once, for ever, each time with the synthesiser's complaint. The
    // player closes instead, with one line, and stays silent like one that had no file.
    if (const std::string why = Backend_->PlayError(); !why.empty()) return Close("cannot be played: " + why);
    Mode_ = TMPModes::mpStopped;
    if (Notify) {
        Notify = false;
        if (OnNotify) OnNotify();
    }
}

}  // namespace zorvane

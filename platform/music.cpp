// The media player's modes over a music backend.
#include "platform/music.h"

#include <cstring>

#include "platform/file_read.h"

namespace zorvane {

namespace {

// By its signature: a standard MIDI file, or one wrapped in RIFF. The rest is the backend's to judge.
bool IsMidi(const std::vector<std::uint8_t>& b) {
    if (b.size() >= 4 && std::memcmp(b.data(), "MThd", 4) == 0) return true;
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "RMID", 4) == 0;
}

}  // namespace

bool TMediaPlayer::Open() {
    Mode_ = TMPModes::mpNotReady;
    Error.clear();
    if (!Backend_ || FileName.empty()) return false;
    std::vector<std::uint8_t> bytes;
    if (ReadBoundedFile(FileName, MaxMusicBytes, bytes, Error) == TFileRead::Read && bytes.empty())
        Error = "is empty";
    if (Error.empty() && !IsMidi(bytes)) Error = "is not a MIDI file";
    if (!Error.empty() || !Backend_->Open(bytes, Error)) return false;
    Backend_->OnFinished = [this] { Finished(); };
    Mode_ = TMPModes::mpStopped;
    return true;
}

void TMediaPlayer::Play() {
    if (Mode_ == TMPModes::mpNotReady) return;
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
    Mode_ = TMPModes::mpStopped;
    if (Notify) {
        Notify = false;
        if (OnNotify) OnNotify();
    }
}

}  // namespace zorvane

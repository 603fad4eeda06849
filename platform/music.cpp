// The media player's modes over a music backend.
#include "platform/music.h"

namespace zorvane {

bool TMediaPlayer::Open() {
    Mode_ = TMPModes::mpNotReady;
    if (!Backend_ || FileName.empty() || !Backend_->Open(FileName)) return false;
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

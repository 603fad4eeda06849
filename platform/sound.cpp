// Preparing, freeing and playing the wave list on the sound output.
#include "platform/sound.h"

namespace zorvane {

// Growing Items moves the waves, and a moved vector keeps its heap buffer, so pointers already
// given to Load stay valid.
void TDXWaveList::Add(std::string name, std::vector<std::uint8_t> wave) {
    Items.push_back({std::move(name), std::move(wave), -1});
    if (Sound_ && Sound_->Initialized()) {
        TWaveItem& w = Items.back();
        w.Handle = Sound_->Backend()->Load(w.Wave.data(), w.Wave.size(), w.Name);
    }
}

void TDXWaveList::FreeAll() {
    for (TWaveItem& w : Items) {
        if (w.Handle >= 0 && Sound_ && Sound_->Initialized()) Sound_->Backend()->Free(w.Handle);
        // Reset even without a device, so a second pass frees nothing twice.
        w.Handle = -1;
    }
}

void TDXWaveList::SetDXSound(TDXSound* sound) {
    if (sound == Sound_) return;
    // Must come before Sound_ changes, because the handles belong to the old backend.
    FreeAll();
    Sound_ = sound;
    if (Sound_ && Sound_->Initialized())
        for (TWaveItem& w : Items) w.Handle = Sound_->Backend()->Load(w.Wave.data(), w.Wave.size(), w.Name);
}

void TDXWaveList::Play(int i) {
    if (!Sound_ || !Sound_->Initialized() || i < 0 || i >= Count()) return;
    // A wave that Load refused holds -1 and stays silent.
    if (Items[i].Handle >= 0) Sound_->Backend()->Play(Items[i].Handle);
}

}  // namespace zorvane

// Uniform draws for the game, from the clock or from a fixed seed.
#include "platform/random.h"

#include <chrono>

namespace zorvane {

TRandomSource* Rng = nullptr;

TMersenneRandom::TMersenneRandom(std::uint64_t seed) : Engine_(seed), Fixed_(seed != 0) {
    // Named outright: from a constructor only this class's own seeding can run anyway.
    if (!Fixed_) TMersenneRandom::Randomize();
}

int TMersenneRandom::Random(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(std::uniform_int_distribution<long long>(0, n - 1)(Engine_));
}

void TMersenneRandom::Randomize() {
    if (Fixed_) return;
    Engine_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int TScriptedRandom::Random(int n) {
    ++Draws;
    if (n <= 0) return 0;
    if (!Queue.empty()) {
        int v = Queue.front();
        Queue.pop_front();
        return ((v % n) + n) % n;
    }
    return Fallback_.Random(n);
}

}  // namespace zorvane

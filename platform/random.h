// The random source: uniform integers, reseeded from the clock where the game asks for it.
#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace zorvane {

class TRandomSource {
  public:
    virtual ~TRandomSource() = default;
    // A uniformly random integer 0..n-1; 0 when n is 0 or less.
    virtual int Random(int n) = 0;
    // Reseeds from the clock; a seeded source (replays, tests) keeps its sequence instead.
    virtual void Randomize() = 0;
};

class TMersenneRandom : public TRandomSource {
  public:
    // seed 0 means "from the clock", as the game does; any other seed makes a repeatable run.
    explicit TMersenneRandom(std::uint64_t seed = 0);
    int Random(int n) override;
    void Randomize() override;

  private:
    std::mt19937_64 Engine_;
    bool Fixed_;
};

// Tests script the draws: each call takes the next queued value (reduced into range), then falls back to
// a seeded generator.
class TScriptedRandom : public TRandomSource {
  public:
    explicit TScriptedRandom(std::uint64_t seed = 1) : Fallback_(seed) {}
    std::deque<int> Queue;
    int Random(int n) override;
    void Randomize() override {}
    long Draws = 0;

  private:
    TMersenneRandom Fallback_;
};

// The game's random source; the form sets it at creation.
extern TRandomSource* Rng;
inline int Random(int n) { return Rng->Random(n); }
inline void Randomize() { Rng->Randomize(); }

}  // namespace zorvane

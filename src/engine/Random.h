// Sources of random draws. Every random decision of a battle goes through a RandomSource handed to
// it, so the game can use an unseeded source while simulations and tests replay a seed exactly.
#pragma once

#include <cstdint>
#include <random>

namespace territory {

// The battle's source of chance (map generation has its own, bit-exact source).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer in [0, n); 0 when n <= 0.
    virtual int range(int n) = 0;
    // A fraction in [0, 1].
    virtual float fraction() = 0;
};

// A Mersenne Twister with a portable mapping of its raw draws, so a seed gives the same sequence
// on every platform and standard library.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    // Seeded from the operating system: what the game itself uses.
    static SeededRandom unseeded();

    int range(int n) override;
    float fraction() override;

private:
    std::mt19937 engine_;
};

}  // namespace territory

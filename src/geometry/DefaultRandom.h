// The random source of map generation: a subtractive lagged generator whose seeding and sampling
// are fixed bit for bit, so the same seed builds the same world on every machine.
#pragma once

#include <cstdint>
#include <span>

namespace territory {

// What map generation draws from.
class IRandom {
public:
    static constexpr int MAX_INT = 2147483647;
    static constexpr int MAX_INT64 = 2147483647;

    virtual ~IRandom() = default;
    // Starts over from a freshly seeded state; returns the same object.
    virtual IRandom& reinit(int seed) = 0;
    // One sample in 0 ... 2147483646.
    virtual int nextInt() = 0;
    // One sample widened to 64 bits.
    virtual std::int64_t nextInt64() = 0;
    // Each byte, in order, takes the low 8 bits of one sample.
    virtual void nextBytes(std::span<std::uint8_t> buffer) = 0;
    // nextDouble() rounded to the nearest float (can round up to exactly 1).
    virtual float nextFloat() = 0;
    // One sample times 1/2147483647, in [0, 1).
    virtual double nextDouble() = 0;
    // from + (nextInt() mod (to - from)), the remainder truncating; callers pass to != from.
    virtual int nextInt(int from, int to);
};

// The one implementation of IRandom.
class DefaultRandom final : public IRandom {
public:
    explicit DefaultRandom(int seed);
    // Seeded from the operating system's entropy; never used by map generation.
    DefaultRandom();

    DefaultRandom& reinit(int seed) override;
    int nextInt() override;
    std::int64_t nextInt64() override;
    void nextBytes(std::span<std::uint8_t> buffer) override;
    float nextFloat() override;
    double nextDouble() override;
    int nextInt(int from, int to) override;

private:
    // The generator state: S[0] is never used; inext and inextp index into S.
    struct Generator {
        std::int32_t S[56] = {};
        int inext = 0;
        int inextp = 21;
    };
    int sample();

    Generator _generator;
};

}  // namespace territory

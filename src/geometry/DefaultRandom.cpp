/*
 * Turns an integer seed into a repeatable stream of integers and derives bytes, floating-point
 * numbers and ranged integers from it. Seeding fills a 55-entry table, and each draw then
 * subtracts two table entries and writes the result back. Since every value or byte drawn advances
 * that shared table by one step, adding, dropping or reordering draws changes all that follow.
 */
#include "geometry/DefaultRandom.h"

#include <random>

namespace territory {

namespace {

constexpr std::int32_t kMBig = 2147483647;  // M = 2^31 - 1
constexpr std::int32_t kMSeed = 161803398;

// 32-bit two's-complement arithmetic that wraps instead of overflowing (signed overflow is
// undefined; conversions to int32 are modular since C++20).
constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// from + (sample mod (to - from)), the remainder truncating, wrapped to 32 bits.
int offsetRemainder(int from, int to, int sample) {
    // Taken in 64 bits because to - from can exceed an int. With from 5, to 8 and sample 10 the
    // result is 5 + 10 % 3 = 6; equal bounds would divide by zero.
    const std::int64_t span = static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    const std::int64_t r = static_cast<std::int64_t>(sample) % span;
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(from) + r)));
}

}  // namespace

int IRandom::nextInt(int from, int to) { return offsetRemainder(from, to, nextInt()); }

DefaultRandom::DefaultRandom(int seed) { reinit(seed); }

DefaultRandom::DefaultRandom() {
    std::random_device device;
    reinit(static_cast<int>(device()));
}

DefaultRandom& DefaultRandom::reinit(int seed) {
    Generator g;
    std::int32_t* S = g.S;
    // INT32_MIN has no positive counterpart, so it maps to kMBig. Seeds 7 and -7 give the same
    // stream.
    const std::int32_t a = seed == INT32_MIN ? kMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = kMSeed - a;  // cannot overflow: a lies in [0, M]
    S[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 (21, 42, 8, ...) reach each slot from 1 to 54 once, as 21 and 55
        // share no factor.
        ii += 21;
        if (ii >= 55) ii -= 55;
        S[ii] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) mk = wrapAdd(mk, kMBig);
        mj = S[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            int k = i + 30;
            if (k >= 55) k -= 55;
            // The partner slot stays in 1 to 55: i = 24 reads S[55], i = 25 reads S[1].
            S[i] = wrapSub(S[i], S[1 + k]);
            if (S[i] < 0) S[i] = wrapAdd(S[i], kMBig);
        }
    }
    g.inext = 0;
    g.inextp = 21;
    _generator = g;
    return *this;
}

int DefaultRandom::sample() {
    Generator& g = _generator;
    if (++g.inext >= 56) g.inext = 1;
    if (++g.inextp >= 56) g.inextp = 1;
    std::int32_t r = wrapSub(g.S[g.inext], g.S[g.inextp]);
    // Keeps kMBig itself out of the results, so nextDouble() stays below 1.
    if (r == kMBig) r = kMBig - 1;
    if (r < 0) r = wrapAdd(r, kMBig);
    g.S[g.inext] = r;
    return r;
}

int DefaultRandom::nextInt() { return sample(); }

std::int64_t DefaultRandom::nextInt64() { return static_cast<std::int64_t>(sample()); }

void DefaultRandom::nextBytes(std::span<std::uint8_t> buffer) {
    for (std::uint8_t& b : buffer) b = static_cast<std::uint8_t>(sample() & 0xFF);
}

double DefaultRandom::nextDouble() { return sample() * (1.0 / kMBig); }

float DefaultRandom::nextFloat() { return static_cast<float>(nextDouble()); }

int DefaultRandom::nextInt(int from, int to) { return offsetRemainder(from, to, sample()); }

}  // namespace territory

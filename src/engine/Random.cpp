#include "engine/Random.h"

namespace territory {

SeededRandom SeededRandom::unseeded() {
    std::random_device device;
    return SeededRandom(device());
}

int SeededRandom::range(int n) {
    if (n <= 0) return 0;
    const std::uint64_t raw = engine_();
    return static_cast<int>((raw * static_cast<std::uint64_t>(n)) >> 32);
}

float SeededRandom::fraction() {
    // 24 random bits give every float in [0, 1] on a 2^-24 grid, both ends included.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 8);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

}  // namespace territory

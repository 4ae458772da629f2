// RandomInt: a seeded Mersenne Twister with our own uniform draw, so the
// numbers for a seed are the same whatever standard library builds the game.
#include <random>

#include "platform/kit.hpp"

namespace kit {
namespace {

std::uint32_t& LastSeed() {
    static std::uint32_t seed = 1;
    return seed;
}

std::mt19937& Generator() {
    static std::mt19937 generator(LastSeed());
    return generator;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
    LastSeed() = seed;
    Generator().seed(seed);
}

void RestartRandom() { Generator().seed(LastSeed()); }

int RandomInt(int n) {
    if (n <= 0) return 0;
    // Multiply-shift with rejection of the biased low values (Lemire's method).
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    std::uint64_t product = static_cast<std::uint64_t>(Generator()()) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - range) % range);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Generator()()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

}  // namespace kit

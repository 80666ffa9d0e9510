/*
 * Makes pseudo-random numbers by adding a constant to a 64-bit state and scrambling the sum. The
 * integer and fraction methods scale what NextBits returns, and each call to it moves state_ one
 * step, so adding or reordering draws changes every later number of a seeded run.
 */
#include "runtime/base/random.h"

#include <random>

#include "runtime/base/exceptions.h"

namespace Tav {

RandomGenerator::RandomGenerator() {
    std::random_device device;
    // One call of the device gives 32 bits, so two fill the state.
    state_ = std::uint64_t{device()} << 32 | device();
}

RandomGenerator& RandomGenerator::Shared() {
    static RandomGenerator shared;
    return shared;
}

// SplitMix64: any seed, zero included, starts a good sequence.
std::uint64_t RandomGenerator::NextBits() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Next(int min, int limit) {
    if (limit < min) throw ArgumentOutOfRangeException("The limit of a random number is below its minimum.");
    // Widened before subtracting, since the distance can exceed an int: from INT_MIN to INT_MAX it
    // is 2^32 - 1.
    const auto span = static_cast<std::uint64_t>(std::int64_t{limit} - min);
    // The high half of the 128-bit product lies in [0, span): bits of 2^63 with a span of 10 give
    // 5. A span of 0 gives `min`, but still uses up a draw.
    return static_cast<int>(
        min + static_cast<std::int64_t>(static_cast<unsigned __int128>(NextBits()) * span >> 64));
}

double RandomGenerator::NextDouble() {
    // A double holds 53 bits exactly, so the largest result is 1 - 2^-53 and never rounds up to 1.
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float RandomGenerator::Range(float from, float to) {
    // Narrowing to float can round a fraction just below 1 up to 1, which is how `to` itself can
    // come out.
    return from + (to - from) * static_cast<float>(NextDouble());
}

}  // namespace Tav

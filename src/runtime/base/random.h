// Random numbers that are the same on every machine for the same seed.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Tav {

class RandomGenerator {
public:
    /// Seeded by the operating system.
    RandomGenerator();
    explicit RandomGenerator(std::int64_t seed) : state_(static_cast<std::uint64_t>(seed)) {}

    /// The generator for everything that has no seed of its own. Tests may assign a seeded one to it.
    static RandomGenerator& Shared();

    std::uint64_t NextBits();
    /// In [0, 2^31 - 1).
    int Next() { return Next(INT32_MAX); }
    /// In [0, limit); 0 for a limit of 0.
    int Next(int limit) { return Next(0, limit); }
    /// In [min, limit); `min` when they are equal. A limit below `min` throws.
    int Next(int min, int limit);
    /// In [0, 1).
    double NextDouble();
    /// Between the two, ends included.
    float Range(float from, float to);

    template <class List>
    void Shuffle(List& list) {
        for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
            std::swap(list[last], list[Next(last + 1)]);
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace Tav

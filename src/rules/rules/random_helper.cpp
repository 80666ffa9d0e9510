/*
 * Mixes several seeds into one and turns a seed into a number within a range, keeping no state
 * between calls.
 */
#include "rules/rules/random_helper.h"

#include "simulation/world/randomize.h"

namespace Tav::Kel::RandomHelper {

int64_t CombineSeed(int64_t seed0, int64_t seed1) {
    return HelperRandomize::CombineSeed64(seed0, seed1);
}

int64_t CombineSeed(int64_t seed0, int64_t seed1, int64_t seed2) {
    return HelperRandomize::CombineSeed64(seed0, seed1, seed2);
}

int64_t CombineSeed(int64_t seed0, int64_t seed1, int64_t seed2, int64_t seed3) {
    return HelperRandomize::CombineSeed64(seed0, seed1, seed2, seed3);
}

int64_t Range(int64_t from, int64_t to, int64_t seed) {
    const int64_t span = WrapSub(to, from);
    // Equal bounds are answered here, since a remainder by zero has no value.
    if (span == 0) return to;

    // One step of a pair of multiply-with-carry generators, which must not start from zero.
    uint32_t z = seed == 0 ? 362436069u : static_cast<uint32_t>(seed % 127773 * 16807);
    int64_t w = seed == 0 ? 521288629 : seed;
    z = 30903u * (z & 0xFFFF) + (z >> 16);
    w = 18000 * (w & 0xFFFF) + (w >> 16);
    // For Range(0, 10, 1), z ends in 13921 and w is 18000, so the value is 1179661921 and the
    // result 1.
    const int64_t value = WrapAdd(w << 16, z & 0xFFFF);
    return WrapAdd(from, CheckedRemainder(value, span));
}

}  // namespace Tav::Kel::RandomHelper

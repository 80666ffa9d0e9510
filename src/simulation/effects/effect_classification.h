// How unit effects are classed, and the queries by which immunities and dispels select them.
#pragma once

#include <cstdint>

#include "simulation/world/flags.h"

namespace Tav::Kel {

// The numbers are bit positions for FlagOf, so changing one means changing the matching set as
// well: Negative is 2, and its flag is 1 << 2 = 4.
enum class EffectAlignment : uint8_t { Unknown = 0, Positive = 1, Negative = 2 };

enum class EffectMechanic : uint8_t {
    Unknown = 0,
    Invulnerable = 1,
    Silence = 2,
    Slow = 3,
    Haste = 4,
    TaxesDeath = 5,
    Shield = 6,
    Damnation = 7,
    Force = 8,
    Interrupt = 9,
    Root = 10,
    Fire = 11,
};

enum class EffectLocation : uint8_t { Target = 0, Air = 1, Ground = 2 };

enum class EffectFamily : uint8_t { Unknown = 0, Buff = 1, Debuff = 2, Shield = 3 };

// Each set below has bit n for the single value n above.

enum class EffectAlignments : uint8_t {
    None = 0,
    Unknown = 1,
    Positive = 2,
    Negative = 4,
    PositiveOrNegative = 6,
    Any = 7,
};

// Any also covers bits 12 to 15, which no mechanic uses yet. A mechanic numbered 16 or more would
// have no bit and would need a wider type.
enum class EffectMechanics : uint16_t {
    None = 0,
    Unknown = 1,
    Invulnerable = 2,
    Silence = 4,
    Slow = 8,
    Haste = 16,
    TaxesDeath = 32,
    Shield = 64,
    Damnation = 128,
    Force = 256,
    Interrupt = 512,
    Root = 1024,
    Fire = 2048,
    Any = 65535,
};

// World is Air and Ground together and leaves out Target.
enum class EffectLocations : uint8_t { None = 0, Target = 1, Air = 2, Ground = 4, World = 6, Any = 255 };

// Any covers just these four bits, so a fifth family has to be added to it too.
enum class EffectFamilies : uint8_t { None = 0, Unknown = 1, Buffs = 2, Debuffs = 4, Shields = 8, Any = 15 };

template <>
inline constexpr bool isFlagSet<EffectAlignments> = true;
template <>
inline constexpr bool isFlagSet<EffectMechanics> = true;
template <>
inline constexpr bool isFlagSet<EffectLocations> = true;
template <>
inline constexpr bool isFlagSet<EffectFamilies> = true;

/// The set that holds just `value`; empty for a value that has no bit.
template <FlagSet TSet, class TValue>
constexpr TSet FlagOf(TValue value) {
    // The bound keeps the shift within the set's width. Root, 10, becomes 1024 in the 16-bit
    // mechanics, while a value of 8 in an 8-bit set gives the empty set.
    const auto bit = static_cast<unsigned>(value);
    return static_cast<TSet>(bit < 8 * sizeof(TSet) ? 1u << bit : 0u);
}

struct EffectClassification {
    EffectAlignment alignment = EffectAlignment::Unknown;
    EffectMechanic mechanic = EffectMechanic::Unknown;
    EffectLocation location = EffectLocation::Target;
    // A set, unlike the three fields above, so one effect can belong to several families: Buffs
    // with Shields is 10 and answers a query for either.
    EffectFamilies family = EffectFamilies::None;
};

/// Matches when all four sets do. An effect of no family therefore matches no query at all.
struct EffectQuery {
    EffectAlignments alignments = EffectAlignments::None;
    EffectMechanics mechanics = EffectMechanics::None;
    EffectLocations locations = EffectLocations::None;
    EffectFamilies families = EffectFamilies::None;

    static constexpr EffectQuery Any() {
        return {EffectAlignments::Any, EffectMechanics::Any, EffectLocations::Any, EffectFamilies::Any};
    }
    static constexpr EffectQuery None() { return {}; }

    // This and the three builders below return a copy with one set replaced, not merged, and leave
    // the original as it was. Start from Any(): None().AlignedAs(...) still matches nothing,
    // because its other sets are empty.
    constexpr EffectQuery AlignedAs(EffectAlignments set) const {
        return {set, mechanics, locations, families};
    }
    constexpr EffectQuery UsingMechanics(EffectMechanics set) const {
        return {alignments, set, locations, families};
    }
    constexpr EffectQuery LocatedAt(EffectLocations set) const {
        return {alignments, mechanics, set, families};
    }
    constexpr EffectQuery BelongFamily(EffectFamilies set) const {
        return {alignments, mechanics, locations, set};
    }

    // Any().AlignedAs(Negative) accepts a slow whose alignment is Negative, since 4 & 4 is not 0.
    // Unknown has a bit of its own, so PositiveOrNegative, 6, rejects an effect of unknown
    // alignment, whose flag is 1.
    constexpr bool Match(EffectClassification classification) const {
        return HasAnyFlag(alignments, FlagOf<EffectAlignments>(classification.alignment)) &&
               HasAnyFlag(mechanics, FlagOf<EffectMechanics>(classification.mechanic)) &&
               HasAnyFlag(locations, FlagOf<EffectLocations>(classification.location)) &&
               HasAnyFlag(families, classification.family);
    }
};

}  // namespace Tav::Kel

// The reference data of the test matches, in round numbers. Tests and pinned hashes rely on every value.
#pragma once

#include <string>

namespace Tav::Kel {

/// Record groups for `LoadReference`: the vehicle "tank" (radius 1, speed 5, 100 health at "level_1") with a
/// gun (10 damage) and a mortar, two pets, five supplies, the track "arena" (two lives) and "mission".
std::string MatchRecords();

}  // namespace Tav::Kel

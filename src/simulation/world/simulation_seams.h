// Everything beside the clock that a match needs from the world outside it. With these injected the
// simulation links no engine and runs headless.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/math/uvector3.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

enum class HapticPulse {
    Selection,    ///< The user's unit casts.
    HeavyImpact,  ///< The user's unit is hurt.
};

/// A summon's order to the mission script's unit spawner.
struct SpawnUnitRequest {
    float delay = 0;       ///< Seconds before the spawn marker shows.
    Ptr<Object> unitData;  ///< Whatever `loadUnitData` returned; the simulation never looks inside.
    int desiredLevel = 1;
    int teamIndex = 0;
    std::optional<std::string> tag;  ///< Missing for none.
    UVector3 position;
    UVector3 direction;
    float statsCoeff = 1;
};

struct SimulationSeams {
    /// Plays the pulse if the device can. May be empty.
    std::function<void(HapticPulse)> vibrate;
    /// The unit description at a resource path, or null. Needed only by summons.
    std::function<Ptr<Object>(const std::string& path)> loadUnitData;
    /// Adds the unit to the match at once, through any `World` over its state. Needed only by summons.
    std::function<void(const SpawnUnitRequest&)> spawnUnit;
};

}  // namespace Tav::Kel

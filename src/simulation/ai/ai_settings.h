// How a bot behaves. Times are seconds, distances world units and chances percent. A preset asset sets only
// what differs from the values given here.
#pragma once

#include <vector>

#include "foundation/math/uvector3.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

struct AIPlayerSettings {
    bool botsShoot = true;
    float playerStepSize = 1;  ///< How far to each side the steering field is sampled.

    /// The odds of saving up 1, 2, 3... charges for a burst of aimed shots. A bot whose full energy holds
    /// fewer charges than there are weights never shoots.
    std::vector<int> shootingWeight{30, 20, 15};
    float shootingRange = 0.8f;  ///< Factor on the weapon's preferred range.
    float shotMinIntervalSec = 0.5f;
    float shotMaxIntervalSec = 1.5f;

    float noiseSpeed = 4;            ///< Greatest drift of the wander pattern.
    float noiseStopMinInterval = 1;  ///< Unused.
    float noiseStopMaxInterval = 1;  ///< Unused.
    float noiseChanceInterval = 40;  ///< That a time slice is spent wandering.
    float noiseTimeInterval = 2;     ///< The length of such a slice.

    float shotAimMinScatter = 0;  ///< Of a first shot.
    float shotAimMaxScatter = 5;
    float shotMinScatter = 1;  ///< Of a follow-up shot.
    float shotMaxScatter = 5;
    float shotAimDelaySec = 0.8f;  ///< A shot this soon after the last is a follow-up shot.

    float dangerRadiusMultiplier = 1.5f;
    int dangerIgnoreChance = 10;
    float dangerDelayReactionMin = 0.15f;
    float dangerDelayReactionMax = 0.5f;

    // The weights of the layers of the steering field.
    float layerNoiseWeight = 1;
    float layerShootingWeight = 1;
    float layerDangerWeight = 1;
    float layerAvoidOpponentWeight = 1;
    float layerAvoidTeammateWeight = 1;
    float layerSupplyDropWeight = 1.1f;
    float layerEnvironmentCollisionWeight = 1;
    float layerFiringLine = 1;

    float predictionProjectile = 0.5f;  ///< The share of the target's travel by which a shot leads it.
    float avoidOpponentRadius = 15;

    // Once per interval a bot may hold back its own energy for a while.
    float manaRegenStopInterval = 10;
    float manaRegenStopChance = 25;
    float manaRegenStopMinDelay = 1;
    float manaRegenStopMaxDelay = 5;

    // From the creation of the match until the bot first steers, and until it may shoot.
    float startMinDelaySec = 1;
    float startMaxDelaySec = 2.5f;
    float startMinAttackDelaySec = 1;
    float startMaxAttackDelaySec = 2.5f;

    float rethinkInterval = 3;  ///< How often ignoring a bouncing runner is decided anew.

    // A burst can be fired by automatic aim instead.
    float tapShotChance = 30;
    std::vector<int> shootingTapWeight{30, 20, 15};
    float shotTapMinIntervalSec = 0.5f;
    float shotTapMaxIntervalSec = 1.5f;
    float shootingTapRange = 0.8f;

    float avoidObstacleChance = 50;  ///< Of switching to the aimed weapon when the line of fire is blocked.
};

/// Three tunings, chosen by the bot's remaining health over the mean of its opponents'.
struct AIBotPreset {
    UVector2 normalRange;  ///< Losing up to `x`, winning from `y`.
    AIPlayerSettings losing;
    AIPlayerSettings neutral;
    AIPlayerSettings winning;
    bool pvpShootMode = false;  ///< Uses the whole deck, instead of its last card only.
};

struct CheatAIPlayerSettingsOverride {
    float layerSupplyDropWeight = 1;  ///< A factor.
};

void RegisterAITypes(TypeRegistry& types);

}  // namespace Tav::Kel

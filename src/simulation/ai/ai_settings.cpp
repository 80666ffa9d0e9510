/*
 * Describes the bot tuning structs to the type registry, so that code which knows a field only by
 * its text name can reach the member. Control passes through one function: it registers the types
 * it builds on, then the settings struct, then the preset that holds three copies of those
 * settings. No value is set here. Defaults come from the member initialisers in the header, and a
 * field that a preset asset leaves out keeps its default. The cheat override struct from the same
 * header is not registered here.
 */
#include "simulation/ai/ai_settings.h"

#include "foundation/math/math_types.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// Each entry ties a member pointer to a separately typed string. Renaming a member breaks the
// pointer at compile time but leaves the string as it was, so the name that data refers to changes
// only when the string is edited. A field added to the struct without an entry still compiles, but
// this function does not make it known to the registry. The two noiseStop fields are listed
// although the header marks them unused.
void RegisterAITypes(TypeRegistry& types) {
    RegisterEngineLessTypes(types);
    types.Class<AIPlayerSettings>("AIPlayerSettings")
        .Member<&AIPlayerSettings::botsShoot>("botsShoot")
        .Member<&AIPlayerSettings::playerStepSize>("playerStepSize")
        .Member<&AIPlayerSettings::shootingWeight>("shootingWeight")
        .Member<&AIPlayerSettings::shootingRange>("shootingRange")
        .Member<&AIPlayerSettings::shotMinIntervalSec>("shotMinIntervalSec")
        .Member<&AIPlayerSettings::shotMaxIntervalSec>("shotMaxIntervalSec")
        .Member<&AIPlayerSettings::noiseSpeed>("noiseSpeed")
        .Member<&AIPlayerSettings::noiseStopMinInterval>("noiseStopMinInterval")
        .Member<&AIPlayerSettings::noiseStopMaxInterval>("noiseStopMaxInterval")
        .Member<&AIPlayerSettings::noiseChanceInterval>("noiseChanceInterval")
        .Member<&AIPlayerSettings::noiseTimeInterval>("noiseTimeInterval")
        .Member<&AIPlayerSettings::shotAimMinScatter>("shotAimMinScatter")
        .Member<&AIPlayerSettings::shotAimMaxScatter>("shotAimMaxScatter")
        .Member<&AIPlayerSettings::shotMinScatter>("shotMinScatter")
        .Member<&AIPlayerSettings::shotMaxScatter>("shotMaxScatter")
        .Member<&AIPlayerSettings::shotAimDelaySec>("shotAimDelaySec")
        .Member<&AIPlayerSettings::dangerRadiusMultiplier>("dangerRadiusMultiplier")
        .Member<&AIPlayerSettings::dangerIgnoreChance>("dangerIgnoreChance")
        .Member<&AIPlayerSettings::dangerDelayReactionMin>("dangerDelayReactionMin")
        .Member<&AIPlayerSettings::dangerDelayReactionMax>("dangerDelayReactionMax")
        .Member<&AIPlayerSettings::layerNoiseWeight>("layerNoiseWeight")
        .Member<&AIPlayerSettings::layerShootingWeight>("layerShootingWeight")
        .Member<&AIPlayerSettings::layerDangerWeight>("layerDangerWeight")
        .Member<&AIPlayerSettings::layerAvoidOpponentWeight>("layerAvoidOpponentWeight")
        .Member<&AIPlayerSettings::layerAvoidTeammateWeight>("layerAvoidTeammateWeight")
        .Member<&AIPlayerSettings::layerSupplyDropWeight>("layerSupplyDropWeight")
        .Member<&AIPlayerSettings::layerEnvironmentCollisionWeight>("layerEnvironmentCollisionWeight")
        .Member<&AIPlayerSettings::layerFiringLine>("layerFiringLine")
        .Member<&AIPlayerSettings::predictionProjectile>("predictionProjectile")
        .Member<&AIPlayerSettings::avoidOpponentRadius>("avoidOpponentRadius")
        .Member<&AIPlayerSettings::manaRegenStopInterval>("manaRegenStopInterval")
        .Member<&AIPlayerSettings::manaRegenStopChance>("manaRegenStopChance")
        .Member<&AIPlayerSettings::manaRegenStopMinDelay>("manaRegenStopMinDelay")
        .Member<&AIPlayerSettings::manaRegenStopMaxDelay>("manaRegenStopMaxDelay")
        .Member<&AIPlayerSettings::startMinDelaySec>("startMinDelaySec")
        .Member<&AIPlayerSettings::startMaxDelaySec>("startMaxDelaySec")
        .Member<&AIPlayerSettings::startMinAttackDelaySec>("startMinAttackDelaySec")
        .Member<&AIPlayerSettings::startMaxAttackDelaySec>("startMaxAttackDelaySec")
        .Member<&AIPlayerSettings::rethinkInterval>("rethinkInterval")
        .Member<&AIPlayerSettings::tapShotChance>("tapShotChance")
        .Member<&AIPlayerSettings::shootingTapWeight>("shootingTapWeight")
        .Member<&AIPlayerSettings::shotTapMinIntervalSec>("shotTapMinIntervalSec")
        .Member<&AIPlayerSettings::shotTapMaxIntervalSec>("shotTapMaxIntervalSec")
        .Member<&AIPlayerSettings::shootingTapRange>("shootingTapRange")
        .Member<&AIPlayerSettings::avoidObstacleChance>("avoidObstacleChance");
    // The three tunings start from the same defaults, so a preset that overrides nothing plays
    // alike whether the bot is losing or winning. With a normalRange of (0.8, 1.2), a health ratio
    // of 0.8 selects losing, 1.0 neutral and 1.2 winning.
    types.Class<AIBotPreset>("AIBotPreset")
        .Member<&AIBotPreset::normalRange>("normalRange")
        .Member<&AIBotPreset::losing>("losing")
        .Member<&AIBotPreset::neutral>("neutral")
        .Member<&AIBotPreset::winning>("winning")
        .Member<&AIBotPreset::pvpShootMode>("pvpShootMode");
}

}  // namespace Tav::Kel

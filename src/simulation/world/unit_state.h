// One vehicle on the field, as plain data. Timestamps are milliseconds of the match clock, where 0 means
// "none"; other times are seconds. The ground is the x/z plane and +y is up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/effects/effect_state.h"
#include "simulation/world/commands.h"
#include "simulation/world/flags.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {

/// The unit id of "nobody": no caster, no target.
inline constexpr int noUnitId = -1;

enum class PlayerBehaviourFlags : int32_t {
    None = 0,
    Invulnerable = 1,
    Immaterial = 2,
    Silenced = 4,
    Rooted = 8,
    Charged = 16,
};
template <>
inline constexpr bool isFlagSet<PlayerBehaviourFlags> = true;

enum class PlayerActivity : int32_t { IsRunning = 0, IsRespawning = 1, IsDead = 2, HasFinished = 3 };

/// How the automatic aim follows the target: not at all, at it, or the way it faces.
enum class LookAtMode : int32_t { None = 0, Target = 1, Forward = 2 };

struct SpawnComponent : virtual Object {
    int32_t timestampMS = 0;  ///< When the unit has finished appearing.
};

struct UnitState : virtual Object {
    int id = 0;
    int teamIndex = 0;
    std::vector<Card> actions;  ///< Main attack, secondary attack, and at most one picked-up card.
    float radius = 0;
    float health = 0;
    float maxHealth = 0;

    // Each step derives the running values from the base values and the unit's effects.
    float baseSpeed = 0;
    float minSpeed = 0;
    float maxSpeed = 0;
    float speed = 0;
    float desiredSpeed = 0;
    float energy = 0;
    float energyPerSec = 0;
    float baseEnergyPerSec = 0;
    float maxEnergy = 0;
    float baseMaxEnergy = 0;
    float vampiricCoeff = 0;  ///< Share of dealt damage healed back.
    float baseCritChance = 0;
    float critChance = 0;  ///< A fraction: 0.25 is one hit in four.
    float baseCritCoeff = 0;
    float critCoeff = 0;
    float delayBetweenShot = 0;
    float baseDelayBetweenShot = 0;
    PlayerBehaviourFlags behaviour = PlayerBehaviourFlags::None;
    EffectMechanics mechanics = EffectMechanics::None;

    int deathCount = 0;
    int totalLifeCount = 0;
    UVector3 moveInput;  ///< Only its direction counts.
    std::vector<Ptr<IInputCommand>> commands;
    UVector3 position;  ///< The bottom of the vehicle.
    UVector3 forward;
    UVector3 launchDirection;  ///< Not normalised.
    LookAtMode lookAtMode = LookAtMode::None;
    int cardCastCount = 0;
    int childIdCounter = 0;

    /// The unit's effects as of the start of the step: it lacks those added since and still holds those
    /// removed since. Not serialised.
    std::vector<Ptr<IEffectOnPlayer>> effects;

    UVector3 smoothedVelocity;
    int64_t timeStampLastTimeManaRegenStop = 0;
    float manaRegenStopDelay = 0;         ///< Seconds of energy pause left.
    int64_t timeStampManaRegenStart = 0;  ///< No energy regenerates before this time.
    int autoTargetId = 0;
    int shotsCounter = 0;  ///< Shots since the energy last ran out.
    int shotSession = 0;   ///< How often it ran out.
    int autoCastSeriesLength = 0;
    int32_t lastAutoCastTimestampMS = 0;
    int64_t invulnerabilityEffectId = 0;  ///< The protection given on coming back; a cast ends it.
    int32_t timestampDeadMS = 0;
    int32_t timestampRespawnMS = 0;
    int32_t timestampReviveMS = 0;
    Ptr<SpawnComponent> spawn;         ///< Set while a spawned unit is still appearing.
    std::vector<float> damageBonuses;  ///< Percentages that multiply: 100 changes nothing.
    /// Given by the mission script. Missing for none, which is not the empty tag that waves carry.
    std::optional<std::string> tag;
};

/// A participant, or a unit spawned during the match. `index` always equals `id`.
struct PlayerState : UnitState {
    int32_t timestampFinishMS = 0;
    int32_t timestampKilledAllMS = 0;
    int32_t timestampInputMS = 0;
    int32_t timestampLastShotMS = 0;
    int index = 0;
    int stars = 0;
    bool isSelf = false;
    std::string nickName;
    bool hasAbandoned = false;
    bool hasRevive = false;  ///< While a revive is on offer no standings are decided.
    const VehicleRef* vehicleRef = nullptr;
    int level = 0;
    Ptr<GameStatisticsForPlayer> statistics;  ///< Outlives the match in its result.
    bool userControlsAiming = false;
    bool isInversePosition = false;
    int pickedUpSupplyCount = 0;
    bool hasDroppedSupply = false;
    bool hasInitializedPerks = false;
    bool extraCvaDamageBonus = false;
};

struct PetState : virtual Object {
    int id = 0;
    int casterId = 0;  ///< The owner.
    const PetRef* petRef = nullptr;
    UVector3 pos;
    UVector3 posOffset;  ///< Bobbing; the pet is drawn at, and casts from, `pos + posOffset`.
    UVector3 desiredPos;
    UVector3 forward;
    int32_t nextActionTimestampMS = 0;
    int32_t lastActionTimestampMS = 0;
};

}  // namespace Tav::Kel

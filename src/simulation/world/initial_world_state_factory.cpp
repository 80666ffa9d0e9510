/*
 * Builds the state a match starts from, out of the simulation parameters and the spawn points of
 * the level. Each participant is first made as a plain unit from its vehicle's figures, then given
 * its deck, lives, bonuses and, where there is one, what it carries over from a previous battle.
 * Pets are only queued as commands, to be added by a running step. The factory keeps nothing
 * between calls: the spawn counters live in `Create`, so each state is built afresh.
 */
#include "simulation/world/initial_world_state_factory.h"

#include <limits>

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "runtime/base/format.h"
#include "simulation/paths/path_manager.h"

namespace Tav::Kel {
namespace {

// The lowest `int32_t`, so no timestamp compares as earlier. Plain subtraction of it from a time
// of 0 or more would overflow.
constexpr int32_t longAgoMS = std::numeric_limits<int32_t>::min();
constexpr int32_t prestartDurationMS = 2000;
constexpr int supplyDropIdBase = 1000;

// Overrides values already set on the player. A previous health of 0 or less is ignored, which
// leaves the full health of the vehicle.
void ContinuePreviousBattle(PlayerState& player, const SimulationPlayerParameters& participant) {
    if (participant.previousReviveUsed) {
        player.hasRevive = false;
        player.statistics->reviveUsed = true;
    }
    if (participant.previousHealth > 0) player.health = participant.previousHealth;
    player.statistics->pickedUpSupplyList = participant.previousPerks;
}

}  // namespace

InitialWorldStateFactory::InitialWorldStateFactory(SimulationParameters simulationParameters,
                                                   Ptr<const IPathManager> pathManager)
    : simulationParameters_(std::move(simulationParameters)), pathManager_(std::move(pathManager)) {}

Ptr<WorldState> InitialWorldStateFactory::Create(
    int32_t creationTimestamp, int selfIndex, int32_t /*randomSeed*/,
    const TutorialGameplayStepRef* /*tutorialGameplayStepRef*/) const {
    const SimulationParameters& match = simulationParameters_;
    auto state = Make<WorldState>();
    const int playerCount = static_cast<int>(match.players.size());
    // One counter per team. With teams of at least one participant there are never more teams than
    // participants, so this size is enough.
    std::vector<int> spawnPointIndices(playerCount);
    for (int index = 0; index < playerCount; ++index) {
        state->players.push_back(CreateParticipant(index, selfIndex, spawnPointIndices));
        if (const PetRef* petRef = match.players[index].petRef) {
            auto command = Make<PetInitCommand>();
            // The index doubles as the unit id, so it is valid as a caster id.
            command->casterId = index;
            command->petRef = petRef;
            state->initCommands.push_back(std::move(command));
        }
    }
    // Participants hold the ids from 0 up: with three of them, 0 to 2 are taken and the counter
    // starts at 3.
    state->entityIdCounter = playerCount;
    state->effects.nextInstanceID = 1;
    state->pveStatsCoeff = match.missionRef ? match.missionRef->statsCoeff : 1;

    state->timestampSyncMS = longAgoMS;
    state->timestampCreatedMS = creationTimestamp;
    state->timestampSimMS = creationTimestamp;
    state->raceStartTimeMS = WrapAdd(creationTimestamp, prestartDurationMS);
    // Counted from creation, not from the race start, so the prestart is part of the round.
    // Created at 10000 with a round time of 180, the race starts at 12000 and finishes at 190000.
    state->raceFinishTimeMS = WrapAdd(creationTimestamp, WrapMul(Require(match.trackRef).roundTime, 1000));
    state->prestartAnimationSkipIntervalMS = match.prestartAnimationSkipIntervalMS;

    for (const SimulationSupplyDropPoints& point : match.supplyDropPoints) {
        state->supplyPoints.push_back(GetSupplyPoint(point));
    }
    state->supplyDropRefs = match.supplies;
    state->isFirstSupplyDrop = true;
    state->nextDropTime = creationTimestamp;
    // Starts at 1000, not 0, so the field cannot be read as the number of drops made.
    state->spawnedSupplyDropCount = supplyDropIdBase;
    return state;
}

Ptr<PlayerState> InitialWorldStateFactory::CreateParticipant(int index, int selfIndex,
                                                             std::vector<int>& spawnPointIndices) const {
    const SimulationParameters& match = simulationParameters_;
    const SimulationPlayerParameters& participant = match.players[index];
    // Teams are filled in list order: with a team size of 2, participants 0 and 1 form team 0, and
    // 2 and 3 form team 1.
    const int teamIndex = CheckedDivide(index, match.teamSize);
    const UVector3 position = GetSpawnPoint(teamIndex, spawnPointIndices).spawnPoint;
    auto player = CreatePlayerState(index, teamIndex, participant.vehicleRef,
                                    Require(participant.playerLvlRef).level, position, UVector3::forward);

    player->isSelf = index == selfIndex;
    player->nickName = participant.nickName;
    player->actions = participant.actions;
    player->totalLifeCount = Require(match.trackRef).initialLifeCount;
    player->extraCvaDamageBonus = participant.extraCvaDamageBonus;
    // Only the user is ever asked, and the standings wait for every open offer.
    player->hasRevive = match.reviveAllowed && player->isSelf;
    if (match.missionRef && match.missionRef->starConfigRef) {
        player->stars = match.missionRef->starConfigRef->startCountStars;
    }
    // Appended, because the list already holds the base damage multiplier of the vehicle upgrade.
    std::ranges::copy(participant.damageBonuses, std::back_inserter(player->damageBonuses));
    // Has to come after `hasRevive` is set above, or a revive used in the previous battle would be
    // granted again.
    if (participant.previousBattle) ContinuePreviousBattle(*player, participant);
    return player;
}

// Needs no match parameters, being static, and fills in defaults such as a single life and
// automatic aiming at a target. `CreateParticipant` then overwrites what the match decides.
Ptr<PlayerState> InitialWorldStateFactory::CreatePlayerState(int index, int teamIndex,
                                                             const VehicleRef* vehicleRef, int level,
                                                             UVector3 position, UVector3 lookDirection) {
    const VehicleRef& vehicle = Require(vehicleRef);
    const VehicleUpgradeRef& upgrade = Require(vehicle.GetUpgradeRefForLevelOrDefault(level));

    auto unit = Make<PlayerState>();
    unit->id = index;
    unit->index = index;
    unit->teamIndex = teamIndex;
    unit->vehicleRef = vehicleRef;
    unit->level = level;
    unit->totalLifeCount = 1;
    unit->timestampInputMS = longAgoMS;
    unit->position = position;
    unit->forward = lookDirection;
    unit->launchDirection = lookDirection;
    unit->lookAtMode = LookAtMode::Target;
    unit->autoTargetId = noUnitId;

    unit->radius = vehicle.radius;
    unit->baseSpeed = vehicle.speed;
    unit->minSpeed = vehicle.minSpeed;
    unit->maxSpeed = vehicle.maxSpeed;

    unit->maxHealth = static_cast<float>(upgrade.health);
    // Read from `maxHealth`, so that line must stay first.
    unit->health = unit->maxHealth;
    unit->energy = upgrade.startEnergy;
    unit->baseMaxEnergy = upgrade.maxEnergy;
    unit->baseEnergyPerSec = upgrade.energyPerSec;
    unit->baseDelayBetweenShot = upgrade.delayBetweenShot;
    unit->baseCritChance = upgrade.critChance;
    unit->baseCritCoeff = upgrade.critCoeff;
    unit->damageBonuses = {upgrade.baseDamageMultiplier};

    unit->statistics = Make<GameStatisticsForPlayer>();
    unit->statistics->usedScooter = vehicle.id;
    return unit;
}

InitialWorldStateFactory::SpawnPointData InitialWorldStateFactory::GetSpawnPoint(
    int teamIndex, std::vector<int>& spawnPointIndices) const {
    std::vector<UVector3> points;
    for (const auto& point : pathManager_->levelManager().GetSpawnPoints()) {
        if (point.teamIndex == teamIndex) points.push_back(point.position);
    }
    // Also guards the remainder below, which would otherwise divide by zero.
    if (points.empty()) throw ArgumentException(Format("No spawn points for teamIndex {0}", teamIndex));
    // The counter is used, then advanced, and the remainder wraps it. With two points, a team's
    // third participant gets the first point again and shares its position.
    const UVector3 position = points[At(spawnPointIndices, teamIndex)++ % points.size()];
    // The second value is the direction from the world origin towards the point.
    return {position, position.normalized()};
}

Ptr<SupplyPoint> InitialWorldStateFactory::GetSupplyPoint(const SimulationSupplyDropPoints& initialData) {
    auto point = Make<SupplyPoint>();
    point->pointRef = initialData.pointRef;
    point->position = initialData.position;
    return point;
}

}  // namespace Tav::Kel

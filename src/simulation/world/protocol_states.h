// State records that a local match never creates. They exist so that the state serializer can carry them.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/paths/ballistics.h"
#include "simulation/world/commands.h"

namespace Tav::Kel {

// `id()` answers from `instanceId`, so that field alone identifies the command, and it is 0 until
// someone fills it.
struct MoveCommand : IInputCommand {
    int32_t instanceId = 0;
    float originMidPoint = 0;
    float targetMidPoint = 0;

    int32_t id() const override { return instanceId; }
};

struct MoveCommandInput : virtual Object {
    float distancePoint = 0;
    float midPoint = 0;
};

struct LaunchProjectileCommandInput : virtual Object {
    UVector3 worldPoint;
};

struct SimulationActionState : virtual Object {
    int playerIndex = 0;
};

struct MovableSimulationState : SimulationActionState {
    float distance = 0;
    float targetMidPoint = 0;
};

struct ProjectileSimulationState : SimulationActionState {
    int cardInstanceId = 0;
    // A plain pointer that is null until set; the record does not own the ability.
    const LaunchProjectileAbilityRef* abilityRef = nullptr;
    LaunchData launchData;
    float simulationTime = 0;
    bool isLaunched = false;
};

// The values are spelled out and 32 bits wide, so a new status must not renumber these two.
enum class ActionSimulatorStatus : int32_t { WaitInput = 0, Simulation = 1 };

struct CommandsState : virtual Object {
    float roundTime = 0;
    float timer = 0;
    ActionSimulatorStatus status = ActionSimulatorStatus::WaitInput;
    // Pointers to the base let movement and projectile records share the list; a reader must find
    // out the actual type before using their fields.
    std::vector<Ptr<SimulationActionState>> states;
    float simulationTime = 0;
};

struct PayerPartialState : virtual Object {
    UVector3 position;
    UVector3 moveInput;
};

struct WorldPartialState : virtual Object {
    int32_t timestampSyncMS = 0;
    std::vector<Ptr<PayerPartialState>> players;
};

}  // namespace Tav::Kel

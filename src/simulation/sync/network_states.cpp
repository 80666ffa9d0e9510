/*
 * Describes the input commands, the action states and the partial world states to the type
 * registry. Each entry ties a name to a C++ type, with its base where one is given, and then lists
 * its members by name and member pointer. The names repeat the C++ identifiers letter for letter,
 * unusual spellings such as PayerPartialState included.
 */
#include "simulation/sync/network_states.h"

#include "content/abilities/abilities.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// The compiler checks the member pointers but not the strings: after renaming a field, its text
// has to be changed by hand. A new field without an entry still compiles, but this registration
// does not tell the registry about it.
void RegisterNetworkStates(TypeRegistry& types) {
    types.Class<MoveCommand, IInputCommand>("MoveCommand")
        .Member<&MoveCommand::instanceId>("instanceId")
        .Member<&MoveCommand::originMidPoint>("originMidPoint")
        .Member<&MoveCommand::targetMidPoint>("targetMidPoint");
    types.Class<MoveCommandInput>("MoveCommandInput")
        .Member<&MoveCommandInput::distancePoint>("distancePoint")
        .Member<&MoveCommandInput::midPoint>("midPoint");
    types.Class<LaunchProjectileCommandInput>("LaunchProjectileCommandInput")
        .Member<&LaunchProjectileCommandInput::worldPoint>("worldPoint");

    types.Class<LaunchData>("LaunchData")
        .Member<&LaunchData::launchPos>("launchPos")
        .Member<&LaunchData::launchVelocity>("launchVelocity")
        .Member<&LaunchData::arrivalTime>("arrivalTime")
        .Member<&LaunchData::gravity>("gravity");
    types.Class<SimulationActionState>("SimulationActionState")
        .Member<&SimulationActionState::playerIndex>("playerIndex");
    // Only the members it adds are listed; playerIndex is registered with the base, as it is for
    // the projectile state below.
    types.Class<MovableSimulationState, SimulationActionState>("MovableSimulationState")
        .Member<&MovableSimulationState::distance>("distance")
        .Member<&MovableSimulationState::targetMidPoint>("targetMidPoint");
    types.Class<ProjectileSimulationState, SimulationActionState>("ProjectileSimulationState")
        .Member<&ProjectileSimulationState::cardInstanceId>("cardInstanceId")
        .Member<&ProjectileSimulationState::abilityRef>("abilityRef")
        .Member<&ProjectileSimulationState::launchData>("launchData")
        .Member<&ProjectileSimulationState::simulationTime>("simulationTime")
        .Member<&ProjectileSimulationState::isLaunched>("isLaunched");
    // Enumerators are paired with their names one by one, so a new one needs its own pair here.
    types.Enum<ActionSimulatorStatus>(
        "ActionSimulatorStatus",
        {{"WaitInput", ActionSimulatorStatus::WaitInput}, {"Simulation", ActionSimulatorStatus::Simulation}});
    types.Class<CommandsState>("CommandsState")
        .Member<&CommandsState::roundTime>("roundTime")
        .Member<&CommandsState::timer>("timer")
        .Member<&CommandsState::status>("status")
        .Member<&CommandsState::states>("states")
        .Member<&CommandsState::simulationTime>("simulationTime");

    types.Class<PayerPartialState>("PayerPartialState")
        .Member<&PayerPartialState::position>("position")
        .Member<&PayerPartialState::moveInput>("moveInput");
    types.Class<WorldPartialState>("WorldPartialState")
        .Member<&WorldPartialState::timestampSyncMS>("timestampSyncMS")
        .Member<&WorldPartialState::players>("players");
}

}  // namespace Tav::Kel

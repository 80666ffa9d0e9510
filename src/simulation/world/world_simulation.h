// Advances a match to its clock in steps of at most 25 ms. The outcome of a step depends only on the state,
// the step's end time and the input queued since the step before.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simulation/world/simulator.h"

namespace Tav::Kel {

class IClock;
class Simulator_AI;

using WorldFactory = std::function<Ptr<World>(const Ptr<WorldState>&, const Ptr<RaceStandings>&)>;

/// The systems of a step, in the order in which they run.
struct StepSystems {
    Ptr<ISimulator> initialPerks;
    Ptr<ISimulator> initCommands;
    Ptr<ISimulator> events;
    Ptr<ISimulator> spawn;
    Ptr<ISimulator> respawn;
    Ptr<ISimulator> stats;
    Ptr<ISimulator> selectTarget;
    Ptr<ISimulator> actionsSync;
    Ptr<ISimulator> energy;
    Ptr<ISimulator> pets;
    Ptr<ISimulator> effects;
    Ptr<Simulator_AI> ai;  ///< Runs once per frame, after the steps, when it simulates post factum.
    Ptr<ISimulator> supplyDrop;
    Ptr<ISimulator> stars;
};

class WorldSimulation : public virtual Object {
public:
    static constexpr int32_t maxStepMS = 25;

    WorldSimulation(WorldFactory worldFactory, const StepSystems& systems);

    /// Steps up to the clock, the last step cut short, then lets the bots think. There is at least one
    /// step, even when no time has passed; `stepDone` follows each.
    void UpdateWorldState(const Ptr<WorldState>& worldState, const Ptr<RaceStandings>& raceStandings,
                          const IClock& clock, const std::function<void()>& stepDone = {});

    /// One step ending at `currentTimeMS`.
    void SimulateWorldState(const Ptr<WorldState>& worldState, const Ptr<RaceStandings>& raceStandings,
                            int32_t currentTimeMS);

    /// Decides who won, if that can be told yet. True when the standings changed.
    static bool UpdateRaceStandings(const WorldState& worldState, RaceStandings& raceStandings);

private:
    World& BindWorld(const Ptr<WorldState>& worldState, const Ptr<RaceStandings>& raceStandings);

    std::vector<Ptr<ISimulator>> simulators_;
    WorldFactory worldFactory_;
    Ptr<Simulator_AI> simulatorAi_;
    Ptr<World> world_;  ///< One facade serves all steps and the bots.
};

}  // namespace Tav::Kel

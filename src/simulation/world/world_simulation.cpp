/*
 * Advances a match state to the clock's time in steps of limited length and decides who has won.
 * Each step moves the state's time forward, binds the one reused world to the state, hands the
 * active effects out to their units and then runs the systems in a fixed order. Before the race
 * starts, the effect lists and statistics are kept up but no system runs. The AI runs either as
 * one of these systems or once per frame after the last step, depending on its own setting.
 * Standings are worked out separately, from the state alone.
 */
#include "simulation/world/world_simulation.h"

#include "simulation/ai/ai_manager.h"
#include "simulation/world/clock.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

float SecondsBetween(int32_t fromMS, int32_t toMS) {
    return static_cast<float>(WrapSub(toMS, fromMS)) / 1000;
}

void RebuildUnitEffectLists(World& world) {
    // Units still appearing are included, because they can own effects too and would otherwise
    // collect the same ones again in each step.
    for (Player& unit : world.GetUnits(true)) unit.state().effects.clear();
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        // The static cast below relies on this test.
        if (!effect->isOnPlayer()) continue;
        auto onPlayer = std::static_pointer_cast<IEffectOnPlayer>(effect);
        // Throws if the owner no longer exists, which is why a unit's effects must end before it
        // is destroyed.
        PlayerState& owner = world.GetUnit(onPlayer->ownerPlayerIndex).state();
        owner.effects.push_back(std::move(onPlayer));
    }
}

void UpdateStatistics(World& world) {
    for (const Player& player : world.players()) {
        // A dead player's statistics stay as they were in the last step before the death was seen.
        if (player.simulatedActivity() == PlayerActivity::IsDead) continue;
        GameStatisticsForPlayer& statistics = *player.statistics();
        statistics.timeSpentMS = WrapSub(world.timestampSimMS(), world.raceStartTimeMS());
        statistics.health = player.state().health;
        statistics.actions = player.actions();
    }
}

template <class HasWon>
std::vector<int> RankTeams(const WorldState& state, HasWon hasWon) {
    std::vector<int> standings(state.players.size());
    for (const auto& player : state.players) {
        At(standings, player->index) = hasWon(player->teamIndex) ? RaceStandings::won : RaceStandings::lost;
    }
    return standings;
}

/// Only participants count. Empty while the match is open.
std::vector<int> DecideStandings(const WorldState& state) {
    std::optional<int> aliveTeam;
    bool severalTeamsAlive = false;
    for (const auto& player : state.players) {
        // One open revive keeps the whole match undecided, even if the other conditions are met.
        if (player->hasRevive) return {};
        if (player->timestampDeadMS != 0) continue;
        if (aliveTeam && aliveTeam != player->teamIndex) severalTeamsAlive = true;
        aliveTeam = player->teamIndex;
    }
    if (!severalTeamsAlive && state.flowCompleted) {
        // With nobody left alive `aliveTeam` is empty and equals no team, so all participants
        // lose.
        return RankTeams(state, [&](int team) { return team == aliveTeam; });
    }

    // The match ends for the user with the user's unit, however its allies are doing.
    const PlayerState& user = *At(state.players, 0);
    if (user.hasAbandoned || user.timestampDeadMS != 0) {
        // All teams but the user's win, and allies still alive lose along with the user: if the
        // user is in team 0, team 1 gets the win.
        return RankTeams(state, [&](int team) { return team != user.teamIndex; });
    }
    return {};
}

}  // namespace

// The list order is the order of each step. Stats come before energy, which needs their results.
// `systems.ai` must be set, as it is read here, while other systems may be null and are erased
// below.
WorldSimulation::WorldSimulation(WorldFactory worldFactory, const StepSystems& systems)
    : simulators_{systems.initialPerks, systems.initCommands,
                  systems.events,       systems.spawn,
                  systems.respawn,      systems.stats,
                  systems.selectTarget, systems.actionsSync,
                  systems.energy,       systems.pets,
                  systems.effects,      systems.ai->simulatePostfactum ? nullptr : systems.ai,
                  systems.supplyDrop,   systems.stars},
      worldFactory_(std::move(worldFactory)),
      simulatorAi_(systems.ai) {
    std::erase(simulators_, nullptr);
}

void WorldSimulation::UpdateWorldState(const Ptr<WorldState>& worldState,
                                       const Ptr<RaceStandings>& raceStandings, const IClock& clock,
                                       const std::function<void()>& stepDone) {
    // Measured before the loop, because the steps move `timestampSimMS` up to the clock.
    const float frameTime = SecondsBetween(worldState->timestampSimMS, clock.currentTimeMS());
    // Wider than the timestamps, so that adding `maxStepMS` can't overflow near their upper limit.
    int64_t stepEndMS = worldState->timestampSimMS;
    // Runs at least once, so a frame without elapsed time still passes through and clears the
    // events. If `maxStepMS` were 50 and the state 120 ms behind, steps would end at 50, 100 and
    // 120 ms.
    do {
        stepEndMS = std::min<int64_t>(stepEndMS + maxStepMS, clock.currentTimeMS());
        SimulateWorldState(worldState, raceStandings, static_cast<int32_t>(stepEndMS));
        if (stepDone) stepDone();
    } while (stepEndMS < clock.currentTimeMS());

    if (simulatorAi_->simulatePostfactum && worldState->raceStartTimeMS < clock.currentTimeMS()) {
        simulatorAi_->Simulate(BindWorld(worldState, raceStandings), frameTime);
    }
}

void WorldSimulation::SimulateWorldState(const Ptr<WorldState>& worldState,
                                         const Ptr<RaceStandings>& raceStandings, int32_t currentTimeMS) {
    const float dt = SecondsBetween(worldState->timestampSimMS, currentTimeMS);
    // Set before the systems run, so they all see the time at the end of the step; `dt` has to be
    // taken first.
    worldState->timestampSimMS = currentTimeMS;
    World& world = BindWorld(worldState, raceStandings);
    RebuildUnitEffectLists(world);
    if (dt <= 0) {
        // A paused frame is published like any other, and its readers must not see the last events again.
        worldState->events.clear();
        return;
    }

    UpdateStatistics(world);
    if (worldState->raceStartTimeMS >= currentTimeMS) return;
    for (const Ptr<ISimulator>& simulator : simulators_) simulator->Simulate(world, dt);
}

bool WorldSimulation::UpdateRaceStandings(const WorldState& worldState, RaceStandings& raceStandings) {
    std::vector<int> standings = DecideStandings(worldState);
    // An empty result means the match is still open and leaves the earlier standings alone. True
    // is returned only for a change, so repeated calls report a decision once.
    if (standings.empty() || standings == raceStandings.standingIndices) return false;
    raceStandings.standingIndices = std::move(standings);
    return true;
}

World& WorldSimulation::BindWorld(const Ptr<WorldState>& worldState,
                                  const Ptr<RaceStandings>& raceStandings) {
    if (world_) {
        world_->Reset(worldState, raceStandings);
    } else {
        world_ = worldFactory_(worldState, raceStandings);
    }
    return *world_;
}

}  // namespace Tav::Kel

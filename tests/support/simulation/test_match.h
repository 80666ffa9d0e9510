// A headless match, driven frame by frame as the match runtime drives it.
#pragma once

#include <string_view>
#include <vector>

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "reference/reference.h"
#include "simulation/effects/effect_states.h"
#include "simulation/paths/road_graph.h"
#include "simulation/world/full_simulation.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

struct AIBotPreset;

/// A field walled in at x and z = ±30, with a box (half size 2) at (0, 0, 15) and a sphere (radius 2) at
/// (0, 0, -15). Team 0 starts at x = -10 and team 1 at x = 10, each at z = 0, -6 and 6. The supply points
/// "north" and "south" are at (0, 0, ±8).
RoadGraph MakeTestArena();

/// Every vehicle and pet of the reference data, with its muzzle 1 up and 1 ahead; a pet's is in its middle.
Ptr<TanksData> MakeTestTanksData(const IReference& reference);

/// What a match is made from. Change any of it before making the match.
struct MatchSetup {
    /// Two teams of level 1 tanks without supplies, perks or pets. `extraRecords` adds to `MatchRecords`,
    /// and replaces a record of the same id.
    explicit MatchSetup(int teamSize = 1, std::string_view extraRecords = {});
    /// A match of content made elsewhere, such as the game's own.
    MatchSetup(Ptr<IReference> reference, SimulationParameters parameters, RoadGraph roadGraph,
               Ptr<TanksData> tanksData);

    /// Adds all supplies and both supply points, and makes lost lives drop supplies.
    MatchSetup& WithSupplies();

    template <class T>
    const T* Get(const char* id) const {
        return reference->Get<T>(id);
    }

    Ptr<IReference> reference;
    SimulationParameters parameters;
    RoadGraph roadGraph;
    Ptr<TanksData> tanksData;
    int32_t startTimeMS = 10'000;  ///< Also the seed of the match.
};

class TestMatch {
public:
    explicit TestMatch(MatchSetup matchSetup = MatchSetup());
    TestMatch(const TestMatch&) = delete;
    TestMatch& operator=(const TestMatch&) = delete;

    /// Moves the clock on and steps up to it, deciding the standings and logging the events after each step.
    void RunFrame(int32_t frameMS = WorldSimulation::maxStepMS);
    /// In frames of one full step.
    void Run(int32_t durationMS);
    /// Goes on from another state of the same set-up, such as a deserialised one.
    void ContinueFrom(Ptr<WorldState> otherState);

    /// Puts a bot into every participant.
    void AttachBots(const AIBotPreset& preset);
    /// A level 1 tank with a gun that takes part at once.
    Player& SpawnTank(int teamIndex, UVector3 position);
    /// Resolves an effect record on a unit, as a cast of its own.
    void Give(int unitId, const char* effectId, int casterId);
    void Give(int unitId, const char* effectId) { Give(unitId, effectId, unitId); }

    /// A facade of its own, like that of the views: the simulation steps through another.
    World& world() { return *world_; }
    Player& player(int unitId) { return world_->GetUnit(unitId); }
    PlayerState& unit(int unitId) { return player(unitId).state(); }

    template <class T>
    const T* Get(const char* id) const {
        return setup.Get<T>(id);
    }

    /// The live effects of one state class.
    template <class T>
    std::vector<Ptr<T>> Effects() const {
        return OfClass<T>(world_->activeEffects());
    }

    /// The events of one class published so far.
    template <class T>
    std::vector<Ptr<T>> Events() const {
        return OfClass<T>(eventLog);
    }

    const MatchSetup setup;
    FullSimulation simulation;
    Ptr<WorldState> state;
    Ptr<RaceStandings> standings;
    int32_t clockMS;
    int stepCount = 0;

    bool logsEvents = true;
    std::vector<Ptr<Event>> eventLog;
    std::vector<HapticPulse> pulses;
    /// Any path under "units/" loads, and summons a tank with a gun.
    std::vector<std::string> loadedUnitPaths;
    std::vector<SpawnUnitRequest> summons;

private:
    template <class T, class List>
    static std::vector<Ptr<T>> OfClass(const List& objects) {
        std::vector<Ptr<T>> found;
        for (const auto& object : objects) {
            if (auto typed = As<T>(object)) found.push_back(std::move(typed));
        }
        return found;
    }

    SimulationSeams MakeSeams();

    Ptr<FullSimulationFactory> factory_;
    Ptr<World> world_;
    int castCount_ = 0;
};

}  // namespace Tav::Kel

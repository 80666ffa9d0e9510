/*
 * Builds a small arena, the participants and their data, and steps a real simulation over them
 * under a clock the test moves. MatchSetup gathers the inputs and can be changed until TestMatch
 * takes it over. RunFrame then advances time and the world together, while the seams record what
 * the simulation asks of its surroundings.
 */
#include "support/simulation/test_match.h"

#include "simulation/ai/ai_manager.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/world/clock.h"
#include "support/content/load_reference.h"
#include "support/simulation/match_records.h"

namespace Tav::Kel {
namespace {

constexpr UQuaternion noRotation{0, 0, 0, 1};

// Holds one time for a whole frame, however many steps the simulation takes in it.
struct StoppedClock : IClock {
    int32_t timeMS = 0;
    int32_t currentTimeMS() const override { return timeMS; }
};

}  // namespace

RoadGraph MakeTestArena() {
    RoadGraph arena;
    arena.nodes = {{{-30, 0, 0}}, {{30, 0, 0}}};
    arena.segments = {{0, 1, {}}};
    // The first four boxes wall in the arena: the one centred at x = 41 with an extent of 11
    // covers 30 to 52, so the floor ends at 30, just where the ground area does.
    arena.boxObstacles = {{{-41, 0, 0}, {11, 5, 52}},
                          {{41, 0, 0}, {11, 5, 52}},
                          {{0, 0, -41}, {52, 5, 11}},
                          {{0, 0, 41}, {52, 5, 11}},
                          {{0, 0, 15}, {2, 2, 2}}};
    arena.sphereObstacles = {{{0, 0, -15}, 2}};

    LevelData& level = arena.levelData.emplace();
    for (const RoadGraph::BoxBounds& box : arena.boxObstacles) {
        level.areas.push_back({LevelData::AreaType::Unwalkable, box.center, box.extents});
    }
    // The loop above covers only the boxes, so the sphere obstacle is added by hand, as a box of
    // the same reach.
    level.areas.push_back({LevelData::AreaType::Unwalkable, {0, 0, -15}, {2, 2, 2}});
    level.areas.push_back({LevelData::AreaType::Ground, {0, 0, 0}, {30, 1, 30}});
    for (const int team : {0, 1}) {
        // The middle comes first, so with three a team unit 0 starts at (-10, 0, 0) and unit 3
        // opposite it at (10, 0, 0), which ProbeMatch::enemy relies on.
        for (const float z : {0.0f, -6.0f, 6.0f}) {
            level.spawnPoints.push_back({team, {team == 0 ? -10.0f : 10.0f, 0, z}, noRotation, ""});
        }
    }
    // WithSupplies repeats these two positions, so they have to change together.
    level.supplyDropPoints = {{{0, 0, 8}, "north"}, {{0, 0, -8}, "south"}};
    level.starDropPoints = {{{-20, 0, 20}, "west"}, {{20, 0, -20}, "east"}};
    return arena;
}

Ptr<TanksData> MakeTestTanksData(const IReference& reference) {
    auto data = Make<TanksData>();
    for (const VehicleRef* vehicle : reference.GetAll<VehicleRef>()) {
        data->tanks[vehicle->id.id()].gunHole = {{0, 1, 1}, noRotation};
    }
    // Pets share the map with the vehicles, so a pet must not have the id of a vehicle.
    for (const PetRef* pet : reference.GetAll<PetRef>()) {
        data->tanks[pet->id.id()].gunHole = {UVector3::zero, noRotation};
    }
    return data;
}

// The reference has to be initialized before the tanks data, which is built from it.
MatchSetup::MatchSetup(int teamSize, std::string_view extraRecords)
    : reference(LoadReference(MatchRecords().append(extraRecords))),
      roadGraph(MakeTestArena()),
      tanksData(MakeTestTanksData(*reference)) {
    parameters.trackRef = Get<TrackRef>("arena");
    parameters.teamSize = teamSize;
    // Two teams: a teamSize of 3 gives the indices 0 to 5, all with the same tank, level and
    // cards.
    for (int index = 0; index < 2 * teamSize; ++index) {
        SimulationPlayerParameters& participant = parameters.players.emplace_back();
        participant.nickName = "Player " + std::to_string(index);
        participant.vehicleRef = Get<VehicleRef>("tank");
        participant.playerLvlRef = Get<PlayerLvlRef>("level_1");
        participant.actions = {{Get<CardRef>("card_gun"), 1}, {Get<CardRef>("card_mortar"), 1}};
    }
}

MatchSetup::MatchSetup(Ptr<IReference> reference, SimulationParameters parameters, RoadGraph roadGraph,
                       Ptr<TanksData> tanksData)
    : reference(std::move(reference)),
      parameters(std::move(parameters)),
      roadGraph(std::move(roadGraph)),
      tanksData(std::move(tanksData)) {}

MatchSetup& MatchSetup::WithSupplies() {
    parameters.supplies = reference->GetAll<SupplyRef>();
    parameters.supplyDropPoints = {{Get<SupplyPointRef>("point_north"), {0, 0, 8}},
                                   {Get<SupplyPointRef>("point_south"), {0, 0, -8}}};
    parameters.spawnSupplyAfterPlayerDeath = true;
    return *this;
}

// The seams capture this object, so it must stay at its address; that is why the match builders
// return a unique_ptr.
TestMatch::TestMatch(MatchSetup matchSetup)
    : setup(std::move(matchSetup)), clockMS(setup.startTimeMS), factory_(Make<FullSimulationFactory>()) {
    simulation = factory_->Create(setup.parameters, setup.roadGraph, setup.tanksData, MakeSeams());
    state = simulation.initialWorldStateFactory->Create(clockMS, 0, 0, nullptr);
    // Starts the race at the moment of creation, so that there is no countdown to run through.
    state->raceStartTimeMS = state->timestampCreatedMS;
    standings = Make<RaceStandings>(state->players.size());
    world_ = simulation.worldFactory(state, standings);
}

void TestMatch::RunFrame(int32_t frameMS) {
    StoppedClock clock;
    // Moves the match's own time and the frame's clock together.
    clock.timeMS = clockMS += frameMS;
    state->timestampSyncMS = clockMS;
    // The callback runs once per step, so events are gathered from each step of a frame and not
    // just from the last.
    simulation.worldSimulation->UpdateWorldState(state, standings, clock, [this] {
        ++stepCount;
        WorldSimulation::UpdateRaceStandings(*state, *standings);
        if (logsEvents) eventLog.insert(eventLog.end(), state->events.begin(), state->events.end());
    });
}

void TestMatch::Run(int32_t durationMS) {
    // The last frame is cut to what remains: with a maxStepMS of 50, a run of 120 ms takes frames
    // of 50, 50 and 20.
    const int32_t endMS = clockMS + durationMS;
    while (clockMS < endMS) RunFrame(std::min(WorldSimulation::maxStepMS, endMS - clockMS));
}

// Takes the time from the new state, so that the next frame continues from there, and points the
// world at it in place of the old one.
void TestMatch::ContinueFrom(Ptr<WorldState> otherState) {
    state = std::move(otherState);
    clockMS = state->timestampSimMS;
    world_->Reset(state, standings);
}

void TestMatch::AttachBots(const AIBotPreset& preset) {
    for (const Player& participant : world_->players()) {
        simulation.aiManager->AttachAItoPlayer(preset, participant.index());
    }
}

Player& TestMatch::SpawnTank(int teamIndex, UVector3 position) {
    Player& tank = world_->SpawnUnit(teamIndex, Get<VehicleRef>("tank"), 1, position, UVector3::forward);
    tank.AddCard(Get<CardRef>("card_gun"), 1);
    tank.AddCard(Get<CardRef>("card_gun"), 1);
    return tank;
}

// Resolves an effect without a cast. The counter gives each call its own context: 1,000,001 and 1
// first, then 1,000,002 and 2.
void TestMatch::Give(int unitId, const char* effectId, int casterId) {
    ++castCount_;
    const CastContext context{1'000'000 + castCount_, casterId, castCount_};
    ResolveEffectOnTarget(*world_, Get<EffectRef>(effectId), player(unitId), unit(unitId).position,
                          UVector3::zero, context);
}

SimulationSeams TestMatch::MakeSeams() {
    return {
        .vibrate = [this](HapticPulse pulse) { pulses.push_back(pulse); },
        .loadUnitData =
            [this](const std::string& path) {
                loadedUnitPaths.push_back(path);
                // Paths under "units/" get an empty object and others null, so both outcomes of a
                // load can be tried.
                return path.starts_with("units/") ? Make<Object>() : nullptr;
            },
        .spawnUnit =
            [this](const SpawnUnitRequest& request) {
                summons.push_back(request);
                // The result is a tank whatever was requested; only the team, position, tag and
                // delay are taken over.
                PlayerState& summoned = SpawnTank(request.teamIndex, request.position).state();
                summoned.tag = request.tag;
                summoned.spawn = Make<SpawnComponent>();
                // The delay is in seconds and the timestamp in milliseconds: 1.5 puts it 1500 ms
                // after the current simulation time.
                summoned.spawn->timestampMS = state->timestampSimMS + ToInt(request.delay * 1000);
            },
    };
}

}  // namespace Tav::Kel

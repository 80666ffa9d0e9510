// The simulation and the bots of whole matches, headless, on the shipped arena and with the shipped vehicles,
// cards and bots. The step and the bots' thinking are timed apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/combat/vehicles.h"
#include "shipped_arena.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/ai/ai_player.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {
namespace {

constexpr double FrameSeconds = WorldSimulation::maxStepMS / 1000.0;

/// The mission's match as the game sets it up, and its bots by seat. Made once: it takes a start of the whole
/// game.
struct TeamMatchSetup {
    MatchSetup setup;
    OrderedMap<int, AIBotPreset> bots;
};

const TeamMatchSetup& TeamMatch() {
    static const TeamMatchSetup match = [] {
        ShippedArena::Startup shipped = ShippedArena::SetUp(ShippedArena::kTeamMission, 25);
        GameplayStartupParameters& startup = shipped.parameters;
        return TeamMatchSetup{
            MatchSetup(std::move(shipped.reference), std::move(startup.simulationParameters),
                       std::move(startup.roadGraph), std::move(startup.tankData)),
            std::move(startup.botPresets)};
    }();
    return match;
}

/// The behaviour of the first bot of the mission: the others differ only in temper.
const AIBotPreset& ABot() {
    return TeamMatch().bots.begin()->second;
}

/// Runs a match with the bots kept out of its frame, so that step and think can be timed apart.
class TimedFrames {
public:
    explicit TimedFrames(benchmark::State& state) : state_(state) {}

    /// Every unit from `firstBot` on gets the mission's bot for its seat, or else `ABot`.
    void Begin(std::unique_ptr<TestMatch> next, int firstBot) {
        match = std::move(next);
        bots_.clear();
        for (const Player& unit : match->world().units()) {
            if (unit.index() < firstBot) continue;
            const AIBotPreset* preset = FindValue(TeamMatch().bots, unit.index());
            bots_[unit.index()] = Make<AIPlayer>(preset ? *preset : ABot(), match->simulation.levelManager);
        }
    }

    void RunFrame() {
        const double step = Measure([&] { match->RunFrame(); });
        const double think = Measure([&] { thinker_.Simulate(match->world(), FrameSeconds); });
        stepSeconds_ += step;
        thinkSeconds_ += think;
        effects_ += static_cast<double>(match->world().activeEffects().size());
        state_.SetIterationTime(step + think);
    }

    void Report() {
        const auto frames = static_cast<double>(state_.iterations());
        state_.counters["step_us"] = stepSeconds_ / frames * 1e6;
        state_.counters["think_us"] = thinkSeconds_ / frames * 1e6;
        state_.counters["effects"] = effects_ / frames;
        state_.counters["x_real_time"] = frames * FrameSeconds / (stepSeconds_ + thinkSeconds_);
    }

    std::unique_ptr<TestMatch> match;

private:
    static double Measure(const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    benchmark::State& state_;
    AIPlayers bots_;
    Simulator_AI thinker_{[this]() -> const AIPlayers& { return bots_; }, true};
    double stepSeconds_ = 0;
    double thinkSeconds_ = 0;
    double effects_ = 0;
};

/// The mission's own match, begun at another moment: the clock is also its seed.
std::unique_ptr<TestMatch> MakeTeamMatch(int seed) {
    MatchSetup setup = TeamMatch().setup;
    setup.startTimeMS += seed * 7919;
    auto match = std::make_unique<TestMatch>(std::move(setup));
    match->state->flowCompleted = true;
    match->logsEvents = false;
    return match;
}

/// Budget: 500 times real time.
void ThreeAgainstThree(benchmark::State& state) {
    TimedFrames frames(state);
    int seed = 0;
    for (auto _ : state) {
        if (!frames.match || frames.match->world().standings()[0] != RaceStandings::undecided) {
            frames.Begin(MakeTeamMatch(seed++), 0);
        }
        frames.RunFrame();
    }
    frames.Report();
}
BENCHMARK(ThreeAgainstThree)->UseManualTime()->Unit(benchmark::kMicrosecond);

UVector3 OnCircle(int index, int count, float radius) {
    return UQuaternion::AngleAxis(360.0f * static_cast<float>(index) / static_cast<float>(count),
                                  UVector3::up) *
           UVector3::forward * radius;
}

/// The points that waves come from: they spread over the whole arena.
std::vector<UVector3> WavePoints(const MatchSetup& setup) {
    std::vector<UVector3> points;
    for (const LevelData::SpawnPoint& point : Require(setup.roadGraph.levelData).spawnPoints) {
        if (!point.tag.empty() && point.tag != "boss") points.push_back(point.position);
    }
    return points;
}

/// The mission's three against three, with 15 more bots against the player and 40 wrecks, all in the
/// player's vehicles and with their weapons.
std::unique_ptr<TestMatch> MakeCrowdedMatch() {
    auto match = MakeTeamMatch(0);
    std::vector<const VehicleRef*> vehicles;
    for (const VehicleRef* vehicle : match->setup.reference->GetAll<VehicleRef>()) {
        if (vehicle->mainAttackRef && vehicle->secondaryAttackRef) vehicles.push_back(vehicle);
    }
    const std::vector<UVector3> points = WavePoints(match->setup);
    const auto spawn = [&](int index, UVector3 place) -> PlayerState& {
        const VehicleRef* vehicle = vehicles[index % vehicles.size()];
        Player& tank = match->world().SpawnUnit(1, vehicle, 1, place, UVector3::forward);
        tank.AddCard(vehicle->mainAttackRef, 1);
        tank.AddCard(vehicle->secondaryAttackRef, 1);
        return tank.state();
    };
    for (int index = 0; index < 15; ++index) spawn(index, points[2 * index % points.size()]);
    for (int index = 0; index < 40; ++index) {
        PlayerState& wreck = spawn(index, points[(2 * index + 1) % points.size()]);
        wreck.health = 0;
        wreck.timestampDeadMS = match->clockMS;
    }
    return match;
}

/// Keeps everybody alive, and has them fire in all directions until enough projectiles are in the air.
void KeepUpTheFight(TestMatch& match, int projectiles, int& shotsFired) {
    auto missing = projectiles - std::ssize(match.Effects<LaunchProjectileEffect>());
    for (Player& unit : match.world().units()) {
        if (!unit.isRunning()) continue;
        unit.state().health = unit.state().maxHealth = 1e6f;
        if (missing-- > 0) {
            unit.state().energy = unit.state().baseMaxEnergy;
            unit.CastAtPoint(0, OnCircle(shotsFired++ * 7, 100, 28), match.clockMS);
        }
    }
}

/// Budget: 50 times real time with 150 projectiles, and twice the effects at most about twice the step.
void CrowdedArena(benchmark::State& state) {
    TimedFrames frames(state);
    frames.Begin(MakeCrowdedMatch(), 1);
    int shotsFired = 0;
    for (auto _ : state) {
        KeepUpTheFight(*frames.match, static_cast<int>(state.range(0)), shotsFired);
        frames.RunFrame();
    }
    frames.Report();
}
BENCHMARK(CrowdedArena)
    ->ArgName("projectiles")
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tav::Kel

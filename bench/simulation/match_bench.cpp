/*
 * Times the simulation without an engine: matches of bots, a crowded arena with a set number of
 * projectiles, and a round trip of the world state through the binary serializer. TimedFrames runs
 * the match benchmarks: Begin hands it a match, RunFrame times one step and one round of thinking,
 * and Report turns the sums into counters after the loop. These benchmarks use manual time, so
 * building matches and keeping up the fight between frames is not counted.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "simulation/ai/ai_manager.h"
#include "simulation/sync/sync_protocol_serializer.h"
#include "support/simulation/bot_match.h"

namespace Tav::Kel {
namespace {

// Each frame thinks for one longest simulation step, here in seconds.
constexpr double FrameSeconds = WorldSimulation::maxStepMS / 1000.0;

/// Runs a match with the bots kept out of its frame, so that step and think can be timed apart.
class TimedFrames {
public:
    explicit TimedFrames(benchmark::State& state) : state_(state) {}

    // May be called again to go on with another match, while the sums keep growing. The bots of
    // the former match are dropped first. Units with an index below `firstBot` get no bot: 0 gives
    // one to everybody, 1 leaves out the first unit.
    void Begin(std::unique_ptr<TestMatch> next, int firstBot) {
        match = std::move(next);
        bots_.clear();
        for (const Player& unit : match->world().units()) {
            if (unit.index() >= firstBot) {
                bots_[unit.index()] = Make<AIPlayer>(MakeTestBotPreset(), match->simulation.levelManager);
            }
        }
    }

    // The bots think after the step, so what they decide can act from the next frame on.
    void RunFrame() {
        const double step = Measure([&] { match->RunFrame(); });
        const double think = Measure([&] { thinker_.Simulate(match->world(), FrameSeconds); });
        stepSeconds_ += step;
        thinkSeconds_ += think;
        effects_ += static_cast<double>(match->world().activeEffects().size());
        // The benchmark must be registered with UseManualTime for this time to count.
        state_.SetIterationTime(step + think);
    }

    // Call it after the loop, when the iteration count is final. For x_real_time, frames of 0.05
    // simulated seconds that take 0.0001 s each give 0.05 / 0.0001 = 500.
    void Report() {
        const auto frames = static_cast<double>(state_.iterations());
        state_.counters["step_us"] = stepSeconds_ / frames * 1e6;
        state_.counters["think_us"] = thinkSeconds_ / frames * 1e6;
        state_.counters["effects"] = effects_ / frames;
        state_.counters["x_real_time"] = frames * FrameSeconds / (stepSeconds_ + thinkSeconds_);
    }

    std::unique_ptr<TestMatch> match;

private:
    // The steady clock never goes back, so a change of the system time cannot spoil a difference.
    static double Measure(const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    benchmark::State& state_;
    AIPlayers bots_;
    // The function returns a reference to `bots_` itself, so the thinker sees what Begin fills in
    // later. It captures `this`, so a TimedFrames must stay where it was made.
    Simulator_AI thinker_{[this]() -> const AIPlayers& { return bots_; }, true};
    double stepSeconds_ = 0;
    double thinkSeconds_ = 0;
    double effects_ = 0;
};

/// Budget: 500 times real time.
void ThreeAgainstThree(benchmark::State& state) {
    TimedFrames frames(state);
    int seed = 0;
    for (auto _ : state) {
        // A match that is decided gives way to a new one. The seeds count up from 0, so each run
        // of the benchmark goes through the same series of matches.
        if (!frames.match || frames.match->world().standings()[0] != RaceStandings::undecided) {
            frames.Begin(MakeTeamMatch(seed++), 0);
        }
        frames.RunFrame();
    }
    frames.Report();
}
BENCHMARK(ThreeAgainstThree)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Index 0 lies straight ahead and the others follow at equal angles: index 10 of 40 is turned by
// 90 degrees. An index beyond `count` goes round again.
UVector3 OnCircle(int index, int count, float radius) {
    return UQuaternion::AngleAxis(360.0f * static_cast<float>(index) / static_cast<float>(count),
                                  UVector3::up) *
           UVector3::forward * radius;
}

/// One player against 20 bots, among 40 wrecks, 40 obstacles and 20 areas.
std::unique_ptr<TestMatch> MakeCrowdedMatch() {
    constexpr UVector3 crate(0.5f, 1, 0.5f);
    MatchSetup setup;
    RoadGraph& arena = setup.roadGraph;
    // The obstacles that the setup already brings count towards the 40, so the loop adds just the
    // remainder.
    for (int index = 0; arena.boxObstacles.size() + arena.sphereObstacles.size() < 40; ++index) {
        arena.boxObstacles.push_back({OnCircle(index, 34, 24), crate});
        // An area lies exactly under a crate added in the same pass, until there are 20.
        if (arena.levelData->areas.size() < 20) {
            arena.levelData->areas.push_back(
                {LevelData::AreaType::Unwalkable, arena.boxObstacles.back().center, crate});
        }
    }

    // The setup is moved away here, so `arena`, which refers into it, must not be used from now
    // on.
    auto match = std::make_unique<TestMatch>(std::move(setup));
    match->logsEvents = false;
    for (int index = 0; index < 19; ++index) {
        PlayerState& bot = match->SpawnTank(1, OnCircle(index, 19, 7)).state();
        // The bots get the energy limits of unit 0, so that they can fire on the same terms.
        bot.baseMaxEnergy = match->unit(0).baseMaxEnergy;
        bot.baseEnergyPerSec = match->unit(0).baseEnergyPerSec;
    }
    for (int index = 0; index < 40; ++index) {
        PlayerState& wreck = match->SpawnTank(1, OnCircle(index, 40, 20)).state();
        wreck.health = 0;
        // Dead as of the current match clock, in keeping with a health of 0.
        wreck.timestampDeadMS = match->clockMS;
    }
    return match;
}

/// Keeps everybody alive, and has them fire in all directions until enough projectiles are in the air.
void KeepUpTheFight(TestMatch& match, int projectiles, int& shotsFired) {
    // Signed, as it may fall below zero when more projectiles fly than wanted. With 150 wanted and
    // 148 in the air, the first two running units fire. Each unit fires at most once per call, so
    // a large number builds up over several frames.
    auto missing = projectiles - std::ssize(match.Effects<LaunchProjectileEffect>());
    for (Player& unit : match.world().units()) {
        // Skipped before the health is set, so that a unit that is not running is not given new
        // life.
        if (!unit.isRunning()) continue;
        unit.state().health = unit.state().maxHealth = 1e6f;
        if (missing-- > 0) {
            // Filled up so that the cost of the card does not hold back the shot.
            unit.state().energy = unit.state().baseMaxEnergy;
            // Steps of 7 in 100 turn each shot by 25.2 degrees from the last. As 7 and 100 share
            // no factor, 100 shots use all 100 directions before one repeats.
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
// A fixed number of frames gives each projectile count the same length of fight, so that their
// averages can be compared.
BENCHMARK(CrowdedArena)
    ->ArgName("projectiles")
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BinaryStateRoundTrip(benchmark::State& state) {
    const auto match = MakeBotMatch(1);
    // Running the match first fills the state with what a match in progress holds. It does not
    // advance in the loop, so each iteration handles the same data.
    match->Run(8000);
    const auto binary = SyncProtocolSerializerFactory::CreateDefault(match->setup.reference);
    for (auto _ : state) {
        benchmark::DoNotOptimize(binary->Deserialize<WorldState>(binary->Serialize(match->state)));
    }
    state.counters["bytes"] = static_cast<double>(binary->Serialize(match->state).size());
}
BENCHMARK(BinaryStateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tav::Kel

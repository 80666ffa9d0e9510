// How hard the game is, measured with the automatic player: it dodges nothing, never lobs and takes no
// revive, so a person does better. Read the counters; the times mean nothing. `sN` is the median length of
// the runs that won stage N, and `lN` the longest run of it, won or lost, both in seconds of the match clock;
// `stall` is the largest ratio of the two, at stage `stallStage`.
#include <benchmark/benchmark.h>

#include "app/root_scope.h"
#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "match/runtime/gameplay_results.h"
#include "match/scripting/flow_script_access.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "playtest/fighter.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "shell/boot/root_controller.h"
#include "shell/screens/root_view_model.h"
#include "simulation/world/game_statistics.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

constexpr int kTries = 8;
/// Where a run through a region ends varies much by chance: its rows play twice as many runs, so that a
/// change of the curve shows above the spread.
constexpr int kRegionTries = 2 * kTries;
constexpr double kLongestMatchSeconds = 600;
/// A new player on the keyboard, who drives at the nearest foe and fires at it with Space: late, turning
/// slowly and not quite where it means to.
constexpr FightStyle kNewcomer{.reactionSeconds = 0.9,
                               .usesKeyboard = true,
                               .onlyFights = true,
                               .turnDegreesPerSecond = 90,
                               .steeringErrorDegrees = 25};

/// How long each stage took, in seconds of the match clock.
struct StageTimes {
    std::map<int, std::vector<double>> won;
    std::map<int, double> longest;  ///< Won or lost: a stall that ends in a loss is a stall too.
    std::map<int, double>
        leastHealth;  ///< The lowest health left at the end of the stage; 0 when it was lost.
};

/// Sits through a match without touching anything but the dialogs, which it closes or declines.
GameResultForPlayer Idle(Playtester& player) {
    if (!player.WaitFor(&Match::IsReady, 10)) throw PlaytestFailure("there is no match to sit through");
    const WeakPtr<IScope> match = Match::DIScope();
    const auto results = Match::DIScope()->Resolve<IGameplayResultsHolder>()->gameResults();
    const IRootViewModel::Dialogs dialogs =
        player.game().root().services().rootViewModel->foregroundDialogs();
    for (double waited = 0; Match::IsReady() && Match::DIScope() == match.lock(); waited += 0.5) {
        if (waited > kLongestMatchSeconds) throw PlaytestFailure("the match does not end");
        player.Wait(0.5);
        if (dialogs.Count() == 0) continue;
        if (Playtester::Find("ForegroundDialogs/GenericDialogButtonText"))
            player.Tap("ForegroundDialogs/GenericDialogButtonText");
        else if (Match::IsReady())
            player.Key(KeyCode::Escape);
    }
    if (results.Value().empty() || !results.Value().front()) throw PlaytestFailure("no result");
    return *results.Value().front();
}

/// Plays a region from its start until a stage is lost, as `Career::Run` does, and notes how long each stage
/// took.
template <class Play>
int RunThrough(Career& career, const RegionRef& region, Play play, StageTimes& times) {
    career.meta().Resolve<RegionGameplayStarter>()->Start(&region);
    int wins = 0;
    while (wins < std::ssize(region.missions)) {
        const GameResultForPlayer result = play(career.player());
        const double seconds = result.statistics->timeSpentMS / 1000.0;
        double& longest = times.longest[wins + 1];
        longest = std::max(longest, seconds);
        const double health = result.place == 1 ? result.statistics->health : 0;
        const auto [least, isFirst] = times.leastHealth.try_emplace(wins + 1, health);
        if (!isFirst) least->second = std::min(least->second, health);
        if (result.place != 1) break;
        ++wins;
        times.won[wins].push_back(seconds);
    }
    career.player().Wait(3);
    career.meta().Resolve<ILastGameProgression>()->SetProgress(std::nullopt);
    SoftRestart(career.player().game().root().rootController());
    career.player().Until("MainMenuBottomBar");
    return wins;
}

void ReportRuns(benchmark::State& state, std::vector<int> stagesWon, StageTimes& times) {
    std::ranges::sort(stagesWon);
    state.counters["fewest"] = stagesWon.front();
    state.counters["median"] = stagesWon[stagesWon.size() / 2];
    state.counters["most"] = stagesWon.back();
    double stall = 0;
    for (auto& [stage, won] : times.won) {
        std::ranges::sort(won);
        const double median = won[won.size() / 2];
        const double longest = times.longest.at(stage);
        state.counters["s" + ToText(stage)] = median;
        state.counters["l" + ToText(stage)] = longest;
        if (longest / median > stall) {
            stall = longest / median;
            state.counters["stallStage"] = stage;
        }
    }
    state.counters["stall"] = stall;
}

/// One run through a region in the starting vehicle, begun at that player level.
void DifficultyOfARun(benchmark::State& state) {
    std::vector<int> stagesWon;
    StageTimes times;
    for (auto _ : state) {
        Career career(static_cast<int>(stagesWon.size()) + 1);
        career.ReachLevel(static_cast<int>(state.range(1)));
        const RegionRef& region = *career.rules().reference->GetAll<RegionRef>()[state.range(0) - 1];
        stagesWon.push_back(RunThrough(
            career, region, [](Playtester& player) { return Fight(player, kLongestMatchSeconds); }, times));
    }
    ReportRuns(state, stagesWon, times);
}
BENCHMARK(DifficultyOfARun)
    ->ArgNames({"region", "level"})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Args({1, 16})
    ->Args({1, 24})
    ->Args({2, 16})
    ->Args({2, 23})
    ->Args({2, 30})
    ->Iterations(kRegionTries);

/// A new player through the first region from level 1. The first stages teach: `firstTwo` and `firstThree`
/// count the runs that won stages 1 and 2, and 1 to 3, and should be all of them; `hN` is the least health
/// with which a run left stage N.
void DifficultyForANewcomer(benchmark::State& state) {
    std::vector<int> stagesWon;
    StageTimes times;
    for (auto _ : state) {
        const int run = static_cast<int>(stagesWon.size()) + 1;
        Career career(run);
        FightStyle style = kNewcomer;
        style.seed = static_cast<unsigned>(run);
        stagesWon.push_back(RunThrough(
            career, *career.rules().reference->GetAll<RegionRef>().front(),
            [&style](Playtester& player) { return Fight(player, kLongestMatchSeconds, style); }, times));
    }
    const auto reached = [&stagesWon](int stages) {
        return static_cast<double>(std::ranges::count_if(stagesWon, [&](int won) { return won >= stages; }));
    };
    state.counters["firstTwo"] = reached(2);
    state.counters["firstThree"] = reached(3);
    for (const int stage : {1, 2, 3}) {
        if (times.leastHealth.contains(stage))
            state.counters["h" + ToText(stage)] = times.leastHealth.at(stage);
    }
    ReportRuns(state, stagesWon, times);
}
BENCHMARK(DifficultyForANewcomer)->Iterations(kTries);

/// A new player who touches nothing through a run of the first region, with each pet in turn: 0 is none.
void DifficultyWithoutInput(benchmark::State& state) {
    std::vector<int> stagesWon;
    StageTimes times;
    for (auto _ : state) {
        Career career(static_cast<int>(stagesWon.size()) + 1);
        if (state.range(0) > 0) {
            const PetRef* pet = career.rules().reference->GetAll<PetRef>()[state.range(0) - 1];
            career.rules().gameState.petsState->ownedPets[pet->id] = true;
            career.rules().pets.Select(pet);
        }
        stagesWon.push_back(
            RunThrough(career, *career.rules().reference->GetAll<RegionRef>().front(), &Idle, times));
    }
    state.counters["most"] = std::ranges::max(stagesWon);
}
BENCHMARK(DifficultyWithoutInput)->ArgName("pet")->DenseRange(0, 3)->Iterations(kTries / 2);

/// How often the starting vehicle wins each Versus and Arc mission, played in order from that player level.
void DifficultyOfTrials(benchmark::State& state) {
    std::map<std::string, double> wins;
    int seed = 0;
    for (auto _ : state) {
        for (const MissionType mode : {MissionType::Versus, MissionType::Arc}) {
            Career career(++seed);
            career.ReachLevel(static_cast<int>(state.range(0)));
            for (const MissionRef* mission : career.rules().reference->GetAll<MissionRef>()) {
                if (mission->missionType != mode) continue;
                career.Begin(*mission);
                wins[(mode == MissionType::Arc ? "arc" : "versus") + ToText(mission->index)] +=
                    career.FightItOut();
            }
        }
    }
    for (const auto& [mission, count] : wins)
        state.counters[mission] = {count, benchmark::Counter::kAvgIterations};
}
BENCHMARK(DifficultyOfTrials)->ArgName("level")->Arg(4)->Arg(14)->Arg(28)->Iterations(kTries);

}  // namespace
}  // namespace Tav::Kel

// How hard the game is, measured with the automatic player: it dodges nothing, never lobs and takes no
// revive, so a person does better. Read the counters; the times mean nothing.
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
constexpr double kLongestMatchSeconds = 600;
/// The stages whose length is shown: the first ones, and then every fifth with the bosses among them.
constexpr std::array kTimedStages{1, 2, 3, 5, 8, 10, 15, 20, 25, 30, 35, 40};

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
int RunThrough(Career& career, const RegionRef& region, Play play,
               std::map<int, std::vector<double>>& seconds) {
    career.meta().Resolve<RegionGameplayStarter>()->Start(&region);
    int wins = 0;
    while (wins < std::ssize(region.missions)) {
        const GameResultForPlayer result = play(career.player());
        if (result.place != 1) break;
        ++wins;
        seconds[wins].push_back(result.statistics->timeSpentMS / 1000.0);
    }
    career.player().Wait(3);
    career.meta().Resolve<ILastGameProgression>()->SetProgress(std::nullopt);
    SoftRestart(career.player().game().root().rootController());
    career.player().Until("MainMenuBottomBar");
    return wins;
}

/// One run through a region in the starting vehicle, begun at that player level.
void DifficultyOfARun(benchmark::State& state) {
    std::vector<int> stagesWon;
    std::map<int, std::vector<double>> seconds;
    for (auto _ : state) {
        Career career(static_cast<int>(stagesWon.size()) + 1);
        career.ReachLevel(static_cast<int>(state.range(1)));
        const RegionRef& region = *career.rules().reference->GetAll<RegionRef>()[state.range(0) - 1];
        stagesWon.push_back(RunThrough(
            career, region, [](Playtester& player) { return Fight(player, kLongestMatchSeconds); }, seconds));
    }
    std::ranges::sort(stagesWon);
    state.counters["fewest"] = stagesWon.front();
    state.counters["median"] = stagesWon[stagesWon.size() / 2];
    state.counters["most"] = stagesWon.back();
    // The median length of a won stage, in seconds of the match clock.
    for (const int stage : kTimedStages) {
        std::vector<double>& times = seconds[stage];
        if (times.empty()) continue;
        std::ranges::sort(times);
        state.counters["s" + ToText(stage)] = times[times.size() / 2];
    }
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
    ->Iterations(kTries);

/// A new player who touches nothing through a run of the first region, with each pet in turn: 0 is none.
void DifficultyWithoutInput(benchmark::State& state) {
    std::vector<int> stagesWon;
    std::map<int, std::vector<double>> seconds;
    for (auto _ : state) {
        Career career(static_cast<int>(stagesWon.size()) + 1);
        if (state.range(0) > 0) {
            const PetRef* pet = career.rules().reference->GetAll<PetRef>()[state.range(0) - 1];
            career.rules().gameState.petsState->ownedPets[pet->id] = true;
            career.rules().pets.Select(pet);
        }
        stagesWon.push_back(
            RunThrough(career, *career.rules().reference->GetAll<RegionRef>().front(), &Idle, seconds));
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

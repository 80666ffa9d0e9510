// How hard the game is, measured with the automatic player: it dodges nothing, never lobs and takes no
// revive, so a person does better. Read the counters; the times mean nothing.
#include <benchmark/benchmark.h>

#include "content/combat/missions.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

constexpr int kTries = 8;

/// One run through a region in the starting vehicle, begun at that player level.
void DifficultyOfARun(benchmark::State& state) {
    std::vector<int> stagesWon;
    for (auto _ : state) {
        Career career(static_cast<int>(stagesWon.size()) + 1);
        career.ReachLevel(static_cast<int>(state.range(1)));
        stagesWon.push_back(career.Run(*career.rules().reference->GetAll<RegionRef>()[state.range(0) - 1]));
    }
    std::ranges::sort(stagesWon);
    state.counters["fewest"] = stagesWon.front();
    state.counters["median"] = stagesWon[stagesWon.size() / 2];
    state.counters["most"] = stagesWon.back();
}
BENCHMARK(DifficultyOfARun)
    ->ArgNames({"region", "level"})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Args({1, 16})
    ->Args({2, 16})
    ->Args({2, 23})
    ->Args({2, 30})
    ->Iterations(kTries);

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

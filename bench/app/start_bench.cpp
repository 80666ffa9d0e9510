// How long the player waits: for the first frame that takes input, and for a match. Both draw, offscreen.
#include <benchmark/benchmark.h>

#include "playtest/playtester.h"
#include "support/runtime/temporary_folder.h"

namespace Tav::Kel {
namespace {

EngineOptions OptionsIn(const Testing::TemporaryFolder& folder) {
    return {
        .display = DisplayMode::Offscreen, .dataFolder = folder / "data", .cacheFolder = folder / "cache"};
}

void DrawFrame(Playtester& player) {
    player.game().engine().drawingEnabled = true;
    player.game().engine().Step(Playtester::FrameSeconds);
}

void StartToConsentDialog(benchmark::State& state) {
    for (auto _ : state) {
        const Testing::TemporaryFolder folder;
        Playtester player(OptionsIn(folder));
        player.Until("AcceptConsent");
        DrawFrame(player);
    }
}
BENCHMARK(StartToConsentDialog)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

/// With the meta scope before it, and with no template loaded yet.
void ConsentToFirstMatch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const Testing::TemporaryFolder folder;
        Playtester player(OptionsIn(folder));
        player.Tap("AcceptConsent");
        state.ResumeTiming();
        player.Until("HUD");
        DrawFrame(player);
    }
}
BENCHMARK(ConsentToFirstMatch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace Tav::Kel

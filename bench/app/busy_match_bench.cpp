// What a busy match costs outside the graphics driver: simulation, views, HUD, particles and the making of
// draw calls, in the real game with the do-nothing drawing back end.
#include <benchmark/benchmark.h>

#include "engine/graphics/graphics.h"
#include "shipped_arena.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

/// Twenty enemies on the busiest stage: its waves, and more of the five common kinds. Nobody can fall, so
/// the fight never thins out.
void FrameWithTwentyEnemiesFiring(benchmark::State& state) {
    Career career(1);
    ShippedArena::PlayUntilBusy(career, ShippedArena::kBusiestStage);
    ShippedArena::SendEnemiesUntil(20);
    Engine& engine = career.player().game().engine();
    int frame = 0;
    while (frame < 120) ShippedArena::PlayDrawnFrame(engine, frame++);

    double drawCalls = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        ShippedArena::PlayDrawnFrame(engine, frame++);
        drawCalls += Graphics::statistics().drawCalls;
        mostDrawCalls = std::max(mostDrawCalls, Graphics::statistics().drawCalls);
    }
    state.counters["drawCalls"] = {drawCalls, benchmark::Counter::kAvgIterations};
    state.counters["mostDrawCalls"] = mostDrawCalls;
    state.counters["units"] = ShippedArena::KeepEverybodyAlive();
}
BENCHMARK(FrameWithTwentyEnemiesFiring)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tav::Kel

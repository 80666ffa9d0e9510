// The frame rate of a busy match in the real game, at 720 x 1280. Every frame is drawn offscreen and, as in
// the game, shown in the next one, whose swap waits for the driver. The peak memory is the process's, so run
// these by themselves: --benchmark_filter=BusyMatchFrame
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/shadows/shadow_light.h"
#include "shipped_arena.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

using ShippedArena::KeepEverybodyAlive;

/// The driver compiles a shader when it is first drawn with.
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;

template <class Effect>
void SwitchOff() {
    for (Effect* effect : Scenes::FindAll<Effect>()) effect->SetEnabled(false);
}

/// What more cores cannot shorten: the game itself, and the driver's work on vertices.
double MainThreadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BusyMatchFrame(benchmark::State& state) {
    Career career(
        1,
        {.display = DisplayMode::Offscreen, .windowWidth = 720, .windowHeight = 1280, .presentsLate = true});
    ShippedArena::PlayUntilBusy(career, static_cast<int>(state.range(0)));
    if (state.range(1) == 0) {
        SwitchOff<ShadowLight>();
        SwitchOff<PostProcessManager>();
    }

    Engine& engine = career.player().game().engine();
    int frame = 0;
    while (frame < kWarmUpFrames) ShippedArena::PlayDrawnFrame(engine, frame++);

    double drawCalls = 0;
    double triangles = 0;
    const double mainThreadStart = MainThreadCpuMs();
    for (auto _ : state) {
        ShippedArena::PlayDrawnFrame(engine, frame++);
        drawCalls += Graphics::statistics().drawCalls;
        triangles += Graphics::statistics().triangles;
    }
    state.counters["mainThreadMs"] = {MainThreadCpuMs() - mainThreadStart,
                                      benchmark::Counter::kAvgIterations};
    state.counters["fps"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
    state.counters["peakMiB"] = PeakResidentMiB();
    state.counters["units"] = KeepEverybodyAlive();
    state.counters["drawCalls"] = {drawCalls, benchmark::Counter::kAvgIterations};
    state.counters["triangles"] = {triangles, benchmark::Counter::kAvgIterations};
}
// Stage 78 has two ponds, and 79 the most enemies. The effects are the shadows and the post-processing. The
// CPU column counts all threads, the rasteriser's included.
BENCHMARK(BusyMatchFrame)
    ->ArgNames({"stage", "effects"})
    ->ArgsProduct({{78, 79}, {1, 0}})
    ->Iterations(kMeasuredFrames)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tav::Kel

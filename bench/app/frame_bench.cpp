// The frame rate of a busy match in the real game, at 720 x 1280. Every frame is drawn offscreen and waited
// for. The peak memory is the process's, so run these by themselves: --benchmark_filter=BusyMatchFrame
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "content/combat/missions.h"
#include "engine/graphics/graphics_system.h"
#include "engine/scene/scene.h"
#include "foundation/di/scope.h"
#include "match/scripting/flow_script_access.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/shadows/shadow_light.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "simulation/world/world.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

/// Long enough for the last wave to arrive and close in.
constexpr double kBuildUpSeconds = 20;
/// The driver compiles a shader when it is first drawn with.
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;

/// Nobody can fall, so that the waves pile up. Returns how many units there are.
int KeepEverybodyAlive() {
    int units = 0;
    for (Player& unit : Match::DIScope()->Resolve<WorldProperty>().Value()->units()) {
        unit.state().health = unit.state().maxHealth = 50'000;
        ++units;
    }
    return units;
}

/// The own tank drives in a circle, and fires as often as it can.
void PlayDrawnFrame(Engine& engine, int frame) {
    const float heading = static_cast<float>(frame) / 40;
    Input::Inject(GamepadInput{GamepadControl::LeftX, std::cos(heading)});
    Input::Inject(GamepadInput{GamepadControl::LeftY, -std::sin(heading)});
    Input::Inject(GamepadInput{GamepadControl::R1, frame % 6 < 3 ? 1.0f : 0.0f});
    KeepEverybodyAlive();
    engine.drawingEnabled = true;
    engine.Step(Playtester::FrameSeconds);
    GraphicsSystem::Get().device().Finish();
}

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
    Career career(1, {.display = DisplayMode::Offscreen, .windowWidth = 720, .windowHeight = 1280});
    const EntityRefId stage("id_mission_campaign_" + ToText(state.range(0)));
    career.Begin(*career.rules().reference->Get<MissionRef>(stage));
    career.player().Until("HUD");
    career.player().WaitFor([] { return KeepEverybodyAlive() == 0; }, kBuildUpSeconds);
    if (state.range(1) == 0) {
        SwitchOff<ShadowLight>();
        SwitchOff<PostProcessManager>();
    }

    Engine& engine = career.player().game().engine();
    int frame = 0;
    while (frame < kWarmUpFrames) PlayDrawnFrame(engine, frame++);

    double drawCalls = 0;
    double triangles = 0;
    const double mainThreadStart = MainThreadCpuMs();
    for (auto _ : state) {
        PlayDrawnFrame(engine, frame++);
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

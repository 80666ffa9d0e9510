/*
 * Times frames of an engine that draws a grid of props, and the making of icons until a texture is
 * on the device. Both feed XML to a test engine that belongs to the benchmark. The frame benchmark
 * builds its scene once and repeats frames of it, while the icon benchmark starts the engine again
 * in each iteration with the clock stopped.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/sprite.h"
#include "engine/resources/resources.h"
#include "support/engine/test_engine.h"

namespace Tav {
namespace {

/// A floor and 200 props at 540 x 960. Without a display (0) it measures culling and sorting alone.
void FrameOf200Models(benchmark::State& state) {
    Testing::TestEngine engine;
    engine.options.windowWidth = 540;
    engine.options.windowHeight = 960;
    engine.Start(state.range(0) == 0 ? DisplayMode::None : DisplayMode::Offscreen);
    engine.AddAssets(R"(
        <Model name="Floor"><Plane size="20 40" cells="20 40" color="#c9b98f" color2="#c1b187"/></Model>
        <Model name="Prop"><Box on="0" size="0.7 0.4 0.7"/><Cylinder on="0 0.4 0" radius="0.2" height="0.3"/></Model>)");
    // The offsets 4.5 and 9.5 are half of 10 - 1 and 20 - 1, so the grid of props is centred on
    // the origin when the indices count from 0.
    engine.SpawnXml(R"(
        <Camera name="Eye" position="0 16 -13" rotation="50 0 0" orthographic="true" orthographicSize="10"/>
        <MeshRenderer name="Floor" mesh="Floor" material="Kel/Lit Ground"/>
        <Repeat count="10" index="x"><Repeat count="20" index="z">
          <MeshRenderer name="Prop" mesh="Prop" position="${x - 4.5} 0 ${z - 9.5}"/>
        </Repeat></Repeat>)");
    // These frames run untimed, so that work done once at the start stays out of the figures.
    engine.Step(3);
    for (auto _ : state) engine.Step();
    // Read once after the loop and not averaged, which is enough because nothing in the scene
    // moves.
    state.counters["draws"] = Graphics::statistics().drawCalls;
    state.counters["triangles"] = Graphics::statistics().triangles;
}
// Wall-clock time also includes waiting for the device, which the processor time of this thread
// would miss.
BENCHMARK(FrameOf200Models)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Rasterising, packing and sending to the device, as a first screen has to.
void Loading50Icons(benchmark::State& state) {
    Testing::TestEngine engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Start(DisplayMode::Offscreen);
        engine.AddAssets(R"xml(<Sprite name="Icon" size="128 128" outline="5">
            <circle cx="64" cy="64" r="52" fill="down(#ffe066, #f0a020)"/></Sprite>)xml");
        state.ResumeTiming();
        Ptr<Sprite> sprite;
        for (int i = 0; i < 50; ++i) {
            // Each icon has a name of its own but uses the one drawing that was added while the
            // clock stood still.
            engine.AddAssets(fmt::format(R"(<Sprite name="Icon{}" use="Icon"/>)", i));
            sprite = Resources::Load<Sprite>(fmt::format("Icon{}", i));
        }
        benchmark::DoNotOptimize(sprite->texture->Resident());
    }
}
// The count is fixed because the library would otherwise choose it by the timed part, without
// regard to the engine start that each iteration adds.
BENCHMARK(Loading50Icons)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Tav

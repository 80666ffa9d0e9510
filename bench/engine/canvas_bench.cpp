/*
 * Times a canvas of 300 graphics in three situations: standing still, moving every frame, and
 * drawn through the driver with or without a blur. Each benchmark starts its own engine and fills
 * it with the same cards, then times single steps or screenshots. The first two use the back end
 * that draws nothing, so they show the cost of the canvas code alone.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/rect_transform.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_node.h"
#include "support/engine/test_engine.h"

namespace Tav {
namespace {

/// 60 cards of five graphics each: sprites, plain colours and outlined text, partly on top of one another.
SceneNode& ShowCards(Testing::TestEngine& engine, DisplayMode display) {
    // The window size has to be set before the engine starts with these options.
    engine.options.windowWidth = 540;
    engine.options.windowHeight = 960;
    engine.Start(display);
    // The sprite is added first because the cards below refer to it by name.
    engine.AddAssets(
        R"(<Sprite name="Plate" size="96 96" border="36"><rect width="96" height="96" rx="32" fill="#fff"/></Sprite>)");
    SceneNode& root = engine.SpawnXml(R"(
        <Canvas/>
        <GridLayoutGroup name="Cards" cellSize="200 150" spacing="8">
          <Repeat count="60">
            <Button name="Card$i">
              <Image sprite="Plate" gradient="#8be04e #3f9e22"/>
              <Image name="Bar" anchor="bottom" size="0 40" margin="16" color="#0008"/>
              <Text name="Name" anchor="top" size="0 70" text="Level $i" outline="4"/>
              <Text name="Price" anchor="bottom" size="0 40" margin="16" text="1,250" fontSize="32"/>
              <Image name="Badge" anchor="top-right" size="50" sprite="Plate" color="red"/>
            </Button>
          </Repeat>
        </GridLayoutGroup>
        <BackdropBlur name="Blur" active="false"/>)");
    // These steps keep the first frames after spawning out of the measurements.
    engine.Step(3);
    return root;
}

/// Budget: 0.3 ms and 15 draw calls. The do-nothing back end leaves the driver out.
void UnchangedCanvasOf300Graphics(benchmark::State& state) {
    Testing::TestEngine engine;
    ShowCards(engine, DisplayMode::None);
    for (auto _ : state) {
        engine.Step();
    }
    // Read once after the loop, so this is the count of the last frame, not an average.
    state.counters["drawCalls"] = Graphics::statistics().drawCalls;
}
BENCHMARK(UnchangedCanvasOf300Graphics)->Unit(benchmark::kMillisecond);

void MovingCanvasOf300Graphics(benchmark::State& state) {
    Testing::TestEngine engine;
    RectTransform& cards = *RectTransform::Of(*ShowCards(engine, DisplayMode::None).Find("Cards"));
    for (auto _ : state) {
        // Flips between two heights, such as 0, 10, 0, so the position changes in every frame
        // without drifting away.
        cards.SetAnchoredPosition({0, 10 - cards.anchoredPosition().y});
        engine.Step();
    }
}
BENCHMARK(MovingCanvasOf300Graphics)->Unit(benchmark::kMillisecond);

/// Whole frames through the driver: without, then with, a dialog's blur over them.
void DrawnCanvasOf300Graphics(benchmark::State& state) {
    Testing::TestEngine engine;
    // The blur is spawned inactive and switched on here only for the argument 1.
    ShowCards(engine, DisplayMode::Offscreen).Find("Blur")->SetActive(state.range(0) != 0);
    // One untimed frame, after the blur is set, takes the one-off cost of drawing for the first
    // time.
    engine.TakeScreenshot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.TakeScreenshot());
    }
}
BENCHMARK(DrawnCanvasOf300Graphics)
    ->ArgName("blur")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace Tav

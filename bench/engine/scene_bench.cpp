/*
 * Times two costs of the scene graph: a frame in which every spawned node moves, and copying a
 * template into a new tree of nodes. The first runs whole engine steps, so the work lies in the
 * Mover components. The second times a single Instantiate call and clears up with the clock
 * stopped.
 */
#include <benchmark/benchmark.h>

#include "engine/resources/resources.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "support/engine/test_engine.h"

namespace Tav {
namespace {

/// Moves and turns its node, and reads the result as a renderer would.
class Mover : public Component {
    void OnUpdate() override {
        transform().SetLocalPosition(transform().localPosition() + Vector3::forward * Time::deltaTime());
        transform().SetLocalRotation(transform().localRotation() * turn_);
    }
    // The result is handed to DoNotOptimize because nothing else uses it.
    void OnLateUpdate() override { benchmark::DoNotOptimize(transform().worldVersion()); }

    // One degree about the y axis, multiplied onto the rotation at each update, so the turn adds
    // up from frame to frame.
    Quaternion turn_ = Quaternion::Euler(0, 1, 0);
};

/// Budget: 0.5 ms.
void FrameOf2000MovingNodes(benchmark::State& state) {
    Testing::TestEngine engine;
    engine.Start();
    // 200 parents with 9 children each make 200 * 10 = 2000 nodes. The children move under a
    // parent that moves too, so their world transforms depend on both.
    for (int group = 0; group < 200; ++group) {
        SceneNode& parent = SceneNode::Create();
        parent.AddComponent<Mover>();
        for (int child = 1; child < 10; ++child) {
            SceneNode::Create("Part", &parent).AddComponent<Mover>();
        }
    }
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(FrameOf2000MovingNodes)->Unit(benchmark::kMillisecond);

/// Budget: 100 microseconds.
void InstantiateTemplateOf50Nodes(benchmark::State& state) {
    Testing::TestEngine engine;
    engine.Start();
    // One root, 7 branches and 7 * 6 = 42 leaves make the 50 nodes.
    engine.AddAssets(R"(
        <Template name="Tree">
          <Repeat count="7">
            <BoxCollider name="Branch$i" position="$i 0 0">
              <Repeat count="6" index="k"><SphereCollider name="Leaf$k" radius="$k"/></Repeat>
            </BoxCollider>
          </Repeat>
        </Template>)");
    const SceneNode& source = *Resources::LoadTemplate("Tree");
    for (auto _ : state) {
        SceneNode& copy = Instantiate(source);
        state.PauseTiming();
        // Destroying the copy and running a frame between iterations keeps copies from piling up,
        // at no cost to the measured time.
        DestroyImmediate(&copy);
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTemplateOf50Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tav

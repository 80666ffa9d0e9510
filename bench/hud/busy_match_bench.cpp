// What a busy match costs outside the graphics driver: simulation, views, HUD, particles and the making of
// draw calls.
#include <benchmark/benchmark.h>

#include "binding/binder/typed_binder.h"
#include "binding/binding_types.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_node.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
#include "simulation/ai/ai_manager.h"
#include "support/engine/test_engine.h"
#include "support/hud/shown_hud.h"
#include "support/simulation/bot_match.h"

namespace Tav::Kel {
namespace {

/// Twenty enemies of five kinds around the own unit. Nobody can fall, so the fight never thins out.
void SurroundWithEnemies(TestMatch& match) {
    // Each kind is the end of two ids: "scout" gives id_vehicle_scout and id_card_scout, and both
    // must exist in the reference data.
    const std::string kinds[] = {"scout", "gunner", "lobber", "bruiser", "pillbox"};
    const AIBotPreset preset = MakeTestBotPreset();
    for (int i = 0; i < 20; ++i) {
        const std::string& kind = kinds[i % 5];
        // Five columns 4 apart and four rows 10 apart. For i = 7 the column is 2 and the row 1,
        // which gives x = -18 + 8 = -10 and z = -15 + 10 = -5.
        const UVector3 place(static_cast<float>(-18 + 4 * (i % 5)), 0,
                             static_cast<float>(-15 + 10 * (i / 5)));
        Player& enemy = match.world().SpawnUnit(1, match.Get<VehicleRef>(("id_vehicle_" + kind).c_str()), 1,
                                                place, UVector3::forward);
        for (int slot = 0; slot < 2; ++slot)
            enemy.AddCard(match.Get<CardRef>(("id_card_" + kind).c_str()), 1);
        match.simulation.aiManager->AttachAItoPlayer(preset, enemy.index());
    }
    // Unit 0 is the own unit. It gets a bot as well, so that it plays without input.
    match.simulation.aiManager->AttachAItoPlayer(preset, 0);
    // Comes after the spawning, so that the loop reaches the enemies as well as the own unit.
    for (Player& unit : match.world().units()) unit.state().health = unit.state().maxHealth = 1e9;
}

void FrameWithTwentyEnemiesFiring(benchmark::State& state) {
    RegisterBindingTypes(TypeRegistry::Global());
    ShownHud::RegisterTypes();
    Testing::TestEngine engine;
    engine.Start();
    ShownMatch shown;
    SurroundWithEnemies(shown.match);

    const auto binder = Make<TypedBinder>();
    // Set before the HUD is made, which takes the same localization, and before the view is
    // created through this binder.
    binder->services().localization =
        Make<Localization>(Locale{"en"}, Make<ResourcesLocalizationSource>("Localization/LocaleMap"));
    ShownHud hud(shown, binder->services().localization);
    // Must be kept in a variable: it holds the view through the timed loop. As the last of these
    // locals it is destroyed first, while the view model, the binder and the engine still exist.
    const Disposable view = binder->CreateChild(hud.viewModel, &engine.SpawnXml("<Canvas/>").transform());
    // Runs ahead untimed, so that the measured frames fall into a fight already under way.
    engine.Advance(5);

    // A double, as it holds the sum over all frames. The library divides it by the iterations:
    // frames with 100, 120 and 140 draw calls show 120 as drawCalls and 140 as mostDrawCalls.
    double drawCalls = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        engine.Step();
        drawCalls += Graphics::statistics().drawCalls;
        mostDrawCalls = std::max(mostDrawCalls, Graphics::statistics().drawCalls);
    }
    state.counters["drawCalls"] = {drawCalls, benchmark::Counter::kAvgIterations};
    state.counters["mostDrawCalls"] = mostDrawCalls;
}
BENCHMARK(FrameWithTwentyEnemiesFiring)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tav::Kel

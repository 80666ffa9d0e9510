/*
 * Helpers that bring a real campaign match to a heavy, steady load and hold it there. A stage is
 * begun through the career, waves gather while health is topped up, and further enemies can be
 * sent with the mission script's own controller. Drawn frames then feed gamepad input before
 * stepping the engine. The helpers look up the world in the current match scope, so a match must
 * be open before they run.
 */
#include "shipped_arena.h"

#include "content/combat/missions.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "foundation/di/scope.h"
#include "match/runtime/play_flow.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_script_access.h"
#include "match/scripting/unit_data.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "simulation/world/full_simulation.h"
#include "simulation/world/world.h"
#include "support/app/career.h"

namespace Tav::Kel::ShippedArena {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

/// Long enough for the last wave to arrive and close in.
constexpr double kBuildUpSeconds = 20;

World& OpenWorld() {
    return *Match::DIScope()->Resolve<WorldProperty>().Value();
}

}  // namespace

int KeepEverybodyAlive() {
    int units = 0;
    for (Player& unit : OpenWorld().units()) {
        // Raising the maximum as well keeps the new health within its limit.
        unit.state().health = unit.state().maxHealth = 50'000;
        ++units;
    }
    return units;
}

void PlayDrawnFrame(Engine& engine, int frame) {
    // One full turn of the stick takes 2π × 40, about 251 frames.
    const float heading = static_cast<float>(frame) / 40;
    Input::Inject(GamepadInput{GamepadControl::LeftX, std::cos(heading)});
    Input::Inject(GamepadInput{GamepadControl::LeftY, -std::sin(heading)});
    // Held for three frames and released for three, so a fresh press comes every six frames.
    Input::Inject(GamepadInput{GamepadControl::R1, frame % 6 < 3 ? 1.0f : 0.0f});
    KeepEverybodyAlive();
    engine.drawingEnabled = true;
    engine.Step(Playtester::FrameSeconds);
}

void PlayUntilBusy(Career& career, int stage) {
    career.Begin(
        *career.rules().reference->Get<MissionRef>(EntityRefId("id_mission_campaign_" + ToText(stage))));
    career.player().Until("HUD");
    // The condition holds only in a world without units, so with units present the wait lasts its
    // full time and each check refills their health.
    career.player().WaitFor([] { return KeepEverybodyAlive() == 0; }, kBuildUpSeconds);
}

void SendEnemiesUntil(int enemies) {
    IScope& match = *Match::DIScope();
    const SimulationParameters& parameters = match.Resolve<GameplayStartupParameters>().simulationParameters;
    FlowController script(match.Resolve<WorldProperty>().Value(), match.Resolve<IReference>(),
                          match.Resolve<FullSimulation>().aiManager,
                          PlayFlow::LoadDefaultBotPreset(parameters), parameters);

    int missing = enemies;
    for (Player& unit : OpenWorld().units()) missing -= unit.state().teamIndex == scriptedTeamIndex ? 1 : 0;
    WaveData wave;
    const std::string kinds[] = {"Scout", "Gunner", "Lobber", "Bruiser", "Pillbox"};
    const std::string sides[] = {"north", "east", "west"};
    // With 20 wanted and 12 present, 8 are sent: kinds run Scout to Pillbox, then Scout to Lobber,
    // and north and east get three each, west two. With enough enemies present the wave stays
    // empty.
    for (int i = 0; i < missing; ++i) {
        wave.items.push_back({.unit = Resources::Load<UnitDataHolder>("units/" + kinds[i % 5]),
                              .count = 1,
                              .spawnTag = sides[i % 3]});
    }
    script.SendWave(wave);
}

}  // namespace Tav::Kel::ShippedArena

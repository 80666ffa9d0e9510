/*
 * Keeps the open match's script in one file-level record and the objects its nodes use in
 * `FlowGlobals`. Reset fills both, Start hands the graph its clock and completion callback, Update
 * advances it, and Stop or Clear ends it. Start reads what Reset has set, so Reset has to come
 * first.
 */
#include "match/scripting/flow_manager.h"

#include "engine/flow/graph_owner.h"
#include "match/scripting/flow_controller.h"
#include "runtime/base/release_queue.h"
#include "simulation/world/world.h"

namespace Tav::Kel::FlowManager {
namespace {

struct Script {
    Handle<GraphOwner> graphOwner;
    bool isStarted = false;
    bool showBattleModeTutorial = false;
};

Script script;

/// The match may be disposed from inside the script, which is then still using the object.
template <class T>
void Release(Ptr<T>& global) {
    // The global reads null at once, while the object passes to the queue instead of being let go
    // here.
    ReleaseQueue::Park(std::exchange(global, nullptr));
}

}  // namespace

void Reset(Ptr<World> world, Ptr<IAIManager> aiManager, const AIBotPresetHolder* defaultAI,
           Ptr<IReference> reference, Handle<GraphOwner> graphOwner, Ptr<IHUDPresenter> hud,
           Ptr<GameAnalytics> analytic, const SimulationParameters& simParameters, Ptr<PlayRules> rules) {
    // Replacing the whole record also turns `isStarted` back to false, so Start is accepted again.
    script = {.graphOwner = std::move(graphOwner),
              .showBattleModeTutorial = simParameters.showBattleModeTutorial};
    // Built before the moves below, which would take `world` and `reference` away.
    FlowGlobals::controller =
        Make<FlowController>(world, reference, std::move(aiManager), defaultAI, simParameters);
    FlowGlobals::world = std::move(world);
    FlowGlobals::hud = std::move(hud);
    FlowGlobals::analytic = std::move(analytic);
    FlowGlobals::reference = std::move(reference);
    FlowGlobals::rules = std::move(rules);
}

void Start() {
    if (std::exchange(script.isStarted, true)) {
        throw InvalidOperationException("FlowManager is already started");
    }
    // Holds its own copy of the controller pointer, so completion does not depend on the global
    // still being set.
    const auto complete = [controller = FlowGlobals::controller](bool /*success*/) {
        Require(controller).SetCompleted();
    };
    if (!script.graphOwner) {
        complete(true);
        return;
    }
    const auto matchSeconds = [world = FlowGlobals::world] { return world->timestampSimMS() / 1000.0; };
    script.graphOwner->StartGraph(matchSeconds, complete);
}

void Update() {
    if (script.isStarted && script.graphOwner) {
        script.graphOwner->UpdateGraph();
    }
}

void Stop() {
    if (std::exchange(script.isStarted, false) && script.graphOwner) {
        script.graphOwner->StopGraph(true);
    }
}

void Clear() {
    // `script` is emptied before the abort, so an Update or Stop called from within it finds no
    // graph. The globals go afterwards and can still be read during it.
    if (const Handle<GraphOwner> owner = std::exchange(script, {}).graphOwner) {
        owner->AbortGraph();
    }
    Release(FlowGlobals::world);
    Release(FlowGlobals::controller);
    Release(FlowGlobals::hud);
    Release(FlowGlobals::analytic);
    Release(FlowGlobals::reference);
    Release(FlowGlobals::rules);
}

bool IsTutorialEnable() {
    return script.showBattleModeTutorial;
}

}  // namespace Tav::Kel::FlowManager

/*
 * Turns one effect into a running visual and hands back the means to end it. `Create` takes an
 * instance from the pool and runs the behaviours on its root. Disposing the result starts
 * `FinishAndReturn`, which gives the instance back once they have all finished.
 */
#include "match_views/vfx/vfx_controllers_factory.h"

#include "match/runtime/scene_node_pool.h"
#include "match_views/hostile_variant.h"
#include "match_views/vfx/vfx_loader_utils.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Instances and their finishing belong to no flow scope: the end of a match would unwind them half returned,
/// and the pool serves later matches too. The token ends their waits instead.
constexpr FlowScopeId noScope = 0;

SceneNode& TakeInstance(const IEffectState& effect, const VFXServices& services) {
    SceneNode& prototype = HostileVariant::For(VfxLoaderUtils::LoadVFXTemplate(effect.vfxId),
                                               *services.worldSource.Value(), effect.casterPlayerIdx);
    const FlowScopeEntry entry(noScope);
    return services.sceneNodePool->Get(&prototype);
}

// The parameters are taken by value because the coroutine outlives the closure that starts it. A
// behaviour destroyed with its unit leaves an empty handle and is skipped.
Task<> FinishAndReturn(std::vector<Handle<IVFXController>> behaviours, Handle<SceneNode> instance,
                       Ptr<SceneNodePool> pool, CancellationToken token) {
    std::vector<Task<>> finishes;
    for (const Handle<IVFXController>& behaviour : behaviours) {
        if (behaviour) finishes.push_back(behaviour->Finish(token));
    }
    co_await Tasks::WhenAll(std::move(finishes));
    pool->Return(instance);
}

}  // namespace

Disposable VFXControllersFactory::Create(const EffectSource& effect, const Ptr<CancellationDisposable>& cts) {
    const Ptr<SceneNodePool>& pool = services_.sceneNodePool;
    const Handle<SceneNode> instance = &TakeInstance(*effect.Value(), services_);
    std::vector<Handle<IVFXController>> behaviours;
    for (IVFXController* behaviour : instance->GetComponents<IVFXController>()) {
        behaviour->RunFor(effect, services_);
        behaviours.emplace_back(behaviour);
    }
    return MakeDisposable([behaviours = std::move(behaviours), instance, pool, token = cts->token()] {
        // Entered before the call, so the finishing starts outside whatever scope the disposing
        // code runs in.
        const FlowScopeEntry entry(noScope);
        FinishAndReturn(behaviours, instance, pool, token).Forget();
    });
}

}  // namespace Tav::Kel

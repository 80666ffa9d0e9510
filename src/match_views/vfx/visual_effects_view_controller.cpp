/*
 * Keeps the set of visuals in step with the effects of the world. Each world state is reduced to
 * its visible effects, these are matched by key, and the factory creates a visual for a new one.
 */
#include "match_views/vfx/visual_effects_view_controller.h"

#include "match_views/vfx/vfx_controllers_factory.h"
#include "match_views/visual_effects_mapping.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// The id alone is not enough: the protections of two units that come back together share one.
struct EffectKey {
    int64_t instanceId;
    int ownerId;

    bool operator==(const EffectKey&) const = default;

    struct Hash {
        size_t operator()(const EffectKey& key) const {
            // Instance 5 on owner 2 gives 5 * 31 + 2 = 157. A negative id wraps around in the
            // unsigned cast, which is well defined.
            return static_cast<size_t>(key.instanceId) * 31 + static_cast<size_t>(key.ownerId);
        }
    };
};

EffectKey KeyOf(const Ptr<IEffectState>& effect) {
    // `isOnPlayer` has to be asked before the unchecked cast; other effects share `noUnitId` and
    // differ by instance id.
    return {effect->instanceId,
            effect->isOnPlayer() ? static_cast<const IEffectOnPlayer&>(*effect).ownerPlayerIndex : noUnitId};
}

std::vector<Ptr<IEffectState>> VisibleEffectsOf(const Ptr<IReadOnlyWorld>& world) {
    std::vector<Ptr<IEffectState>> visible;
    for (const Ptr<IEffectState>& effect : world->activeEffects()) {
        if (effect->elapsedTime > 0 && effect->vfxId != VFXName::EMPTY) visible.push_back(effect);
    }
    return visible;
}

}  // namespace

VisualEffectsViewController::VisualEffectsViewController(const ReadOnlyWorldProperty& world,
                                                         const Ptr<IVFXControllersFactory>& worldVFXFactory) {
    // One source serves all visuals, so cancelling it shortens every finishing at once.
    const auto cts = AddTo(Make<CancellationDisposable>(), *this);
    Add(Make<FollowingViews<EffectKey, Ptr<IEffectState>, EffectKey::Hash>>(
        world.Select(&VisibleEffectsOf), &KeyOf,
        [worldVFXFactory, cts](const EffectSource& effect) { return worldVFXFactory->Create(effect, cts); }));
}

}  // namespace Tav::Kel

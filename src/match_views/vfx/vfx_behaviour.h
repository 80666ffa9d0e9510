// What the effect behaviours have in common. A behaviour on a unit is destroyed with that unit's view,
// possibly in the middle of its finishing, so what follows a wait must not count on its node.
#pragma once

#include "engine/scene/transform.h"
#include "match_views/pooled_node.h"
#include "match_views/vfx/vfx_controller.h"
#include "simulation/effects/effect_state.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class VFXBehaviour : public Component, public IVFXController {
protected:
    template <class TState>
    static const TState& StateAs(const IEffectState& effect) {
        return *Cast<TState>(&effect);
    }

    /// Calls `place` now and after every step, until `StopFollowing` or the destruction of the node.
    void Follow(const EffectSource& source, std::function<void(const IEffectState&)> place);
    void StopFollowing() { following_.Set(nullptr); }

    // On a node and everything below it. Particles that are out live on.
    static void StartEmitting(const SceneNode& node);
    static void StopEmitting(const SceneNode& node);

    /// An empty or unknown id is silent.
    static void PlaySound(const VFXServices& services, const std::string& soundId);
    static void PlaceUnder(SceneNode& parent, SceneNode& child);

    // Both wait in real time, and end early and quietly when the token is cancelled.
    static Task<> Wait(float seconds, const CancellationToken& token);
    /// Drops the fraction, so less than a second is no wait at all.
    static Task<> WaitWholeSeconds(float seconds, const CancellationToken& token);

    /// Overrides must call it.
    void OnDestroy() override { StopFollowing(); }

private:
    SerialDisposable following_;
};

}  // namespace Tav::Kel

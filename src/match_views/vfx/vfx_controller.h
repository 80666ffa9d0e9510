// The behaviours on the root of an effect template, which show one effect of the simulation. A behaviour fits
// one kind of effect state, and throws InvalidCastException for any other. See docs/effects.md.
#pragma once

#include "match/runtime/world_property.h"

namespace Tav {
class ISoundManager;
}

namespace Tav::Kel {

class IGameplayCameraViewController;
class IPlayerViewCollection;
class SceneNodePool;
struct GameplayCameraTrackingSetting;

/// Publishes the effect after every step while it lives, and keeps its last state afterwards.
using EffectSource = ReadOnlyReactiveProperty<Ptr<IEffectState>>;

/// What a match lends to its effect visuals.
struct VFXServices {
    ReadOnlyWorldProperty worldSource;
    Ptr<IPlayerViewCollection> playerViews;
    Ptr<ISoundManager> soundManager;
    Ptr<GameplayCameraTrackingSetting> cameraSetting;
    Ptr<IGameplayCameraViewController> cameraViewController;
    Ptr<SceneNodePool> sceneNodePool;
};

class IVFXController {
public:
    virtual ~IVFXController() = default;

    virtual void RunFor(const EffectSource& effectStateSource, const VFXServices& services) = 0;
    /// Once after each run. Completes when the instance is no longer needed; a cancelled token only cuts the
    /// waits short.
    virtual Task<> Finish(CancellationToken token) = 0;
};

}  // namespace Tav::Kel

// Connects the camera and the light of a match to the rendering effects, as its environment scene asks.
#pragma once

#include "match/runtime/world_property.h"

namespace Tav {
class ShadowLight;
}

namespace Tav::Kel {

class GameplaySceneHandler;
class ISceneShadowSettings;
struct GameplayCameraTrackingSetting;

/// Does nothing for a scene without post-processing settings. What it adds stays with the scene's camera.
class PostProcessViewController final : public WithCompositeDisposable {
public:
    explicit PostProcessViewController(const GameplaySceneHandler& sceneHandle);
};

/// Casts shadows around the point that the camera tracks. `settings` may be null.
class ShadowViewController final : public WithCompositeDisposable {
public:
    ShadowViewController(const ReadOnlyWorldProperty& world,
                         Ptr<GameplayCameraTrackingSetting> cameraTracking,
                         const ISceneShadowSettings* settings, ShadowLight& shadowLight);
};

}  // namespace Tav::Kel

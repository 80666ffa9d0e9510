// The model of one pet, with a pool of its own for its muzzle flashes.
#pragma once

#include "engine/scene/transform.h"

namespace Tav::Kel {

class SceneNodePool;

class PetView final : public Component {
public:
    Handle<Transform> muzzle;
    Handle<SceneNode> muzzleFlashTemplate;
    float muzzleFlashDuration = 0;  ///< Seconds.
    bool attachFlashToMuzzle = false;

    void OnCast() { PlayMuzzleFlash(); }
    /// A zero `forward` keeps the facing.
    void SyncTransform(Vector3 pos, Vector3 forward);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void PlayMuzzleFlash();

    Ptr<SceneNodePool> pool_;
};

}  // namespace Tav::Kel

// Places the match's camera anew in every frame: at a fixed offset from the own unit, or over the whole arena
// when following is switched off or the unit has been dead for a while.
#pragma once

#include "engine/scene/handle.h"
#include "match/runtime/world_property.h"
#include "runtime/math/vector.h"

namespace Tav {
class Animator;
}

namespace Tav::Kel {

class GameplayCameraView;
class PersistentSettings;

/// What a camera that tracks a race would tell the effects. The arena's camera leaves all of it at zero.
struct GameplayCameraTrackingSetting : virtual Object {
    float angle = 0;
    Vector3 verticalShift;
    float forwardGap = 0;
    float leftPaddingX = 0;
    float behindGap = 0;
    float maxGapBtnFirstAndLast = 0;
    float vHudSize = 0;
    float rubberStrength = 0;
    float cameraMinFocus = 0;
    float cameraMaxFocus = 0;
    Vector3 lookAt;
    Vector3 position;
    Vector3 rightPoint;
    Vector3 leftPoint;
    Vector3 centerLookPoint;
    int firstPlayer = 0;
    int lastPlayer = 0;
    float maxDistanceToEnemy = 0;
};

using IGameplayCameraTrackingSetting = GameplayCameraTrackingSetting;

class IGameplayCameraViewController : public virtual Object {
public:
    virtual Ptr<IGameplayCameraTrackingSetting> GetCameraSettings() const = 0;
    virtual void ShakeCamera() = 0;
};

class GameplayCameraViewController final : public WithCompositeDisposable,
                                           public IGameplayCameraViewController {
public:
    GameplayCameraViewController(ReadOnlyWorldProperty world, GameplayCameraView& gameplayCameraView,
                                 Ptr<PersistentSettings> persistentSettings);

    Ptr<IGameplayCameraTrackingSetting> GetCameraSettings() const override { return tracking_; }
    void ShakeCamera() override;

private:
    void UpdateCamera();
    // `side` is 1 for team 0 and -1 for the others, who see the arena from its far end.
    void ShowArena(float side, float aspect);
    void Follow(Vector3 unitPosition, float side, float aspect);

    ReadOnlyWorldProperty world_;
    Handle<GameplayCameraView> view_;
    Ptr<PersistentSettings> persistentSettings_;
    Ptr<GameplayCameraTrackingSetting> tracking_ = Make<GameplayCameraTrackingSetting>();
    Handle<Animator> cameraAnimator_;
};

}  // namespace Tav::Kel

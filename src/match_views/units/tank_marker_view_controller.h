// The marks on the ground under units: the own unit's ring, and the sight around the automatic target.
#pragma once

#include "engine/animation/animator.h"
#include "runtime/math/vector.h"

namespace Tav::Kel {

class ITankMarkerViewController {
public:
    virtual ~ITankMarkerViewController() = default;

    virtual void SetForward(Vector3 forward) = 0;
    /// The look that goes with simple health bars.
    virtual void SetSimple(bool simple) = 0;
    /// The look of a unit with bonus damage.
    virtual void SetPowered(bool powered) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class TankMarkerViewController final : public Component, public ITankMarkerViewController {
public:
    Handle<Animator> animator;  ///< Reads the flag "isVisible".
    // All three are optional; the first two count only as a pair.
    Handle<SceneNode> sceneNodeCommon;
    Handle<SceneNode> sceneNodeSimple;
    Handle<SceneNode> sceneNodeVfxPowered;

    void SetForward(Vector3 forward) override;
    void SetSimple(bool simple) override;
    void SetPowered(bool powered) override;
    void Show() override { animator->SetBool(isVisibleHash, true); }
    void Hide() override { animator->SetBool(isVisibleHash, false); }

private:
    static constexpr int32_t isVisibleHash = Animator::StringToHash("isVisible");
};

}  // namespace Tav::Kel

// The look of one supply drop or star, on the root of its template.
#pragma once

#include "engine/animation/animator.h"

namespace Tav::Kel {

class SupplyDropView : public Component {
public:
    /// Where it comes from and where it lands. Called in every frame.
    virtual void SetPositions(Vector3 fromPos, Vector3 toPos) = 0;
    virtual void ShowMarker() = 0;
    /// One second before a drop can be picked up.
    virtual void Appear() = 0;
    /// One second before the instance returns to the pool.
    virtual void Disappear() = 0;
    /// Stars only: in every frame from their collection until they leave the world.
    virtual void PickedUp() = 0;
};

/// Stands at the landing point and leaves the rest to its animator.
class AnimatorSupplyDropView final : public SupplyDropView {
public:
    Handle<Animator> animator;

    void SetPositions(Vector3 fromPos, Vector3 toPos) override;
    void ShowMarker() override { animator->SetTrigger("marker"); }
    void Appear() override { animator->SetTrigger("appear"); }
    void Disappear() override { animator->SetTrigger("disappear"); }
    void PickedUp() override { animator->SetTrigger("pickedUp"); }
};

/// Flies from a defeated unit to the landing point. It cannot show a star.
class OnDeathSupplyDropView final : public SupplyDropView {
public:
    Handle<Animator> animator;
    float animDuration = 0;    ///< Seconds.
    AnimationCurve animCurve;  ///< The share of the way by the share of the time.

    void SetPositions(Vector3 fromPos, Vector3 toPos) override;
    void ShowMarker() override {}
    void Appear() override;
    void Disappear() override { animator->SetTrigger("disappear"); }
    void PickedUp() override;

private:
    void OnUpdate() override;
    void Place();

    float appearTime_ = 0;
    Vector3 fromPos_;
    Vector3 toPos_;
};

}  // namespace Tav::Kel

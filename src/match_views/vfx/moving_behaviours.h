// Behaviours for effects that travel: projectiles, runners and chains. They move with the simulation's steps.
#pragma once

#include "engine/animation/animator.h"
#include "engine/graphics/line_renderer.h"
#include "match_views/vfx/vfx_behaviour.h"

namespace Tav::Kel {

struct RicochetRunnerEffect;

/// Flies an instance of a template with its up axis ahead. The body goes as soon as the flight ends.
class VFXMB_ArcProjectile : public VFXBehaviour {
public:
    Handle<SceneNode> projectileTemplate;
    float destroyDelay = 0;  ///< Whole seconds, for the rest of this template.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    virtual void AimAtLaunch(Transform& body, Vector3 direction) const { body.SetUp(direction); }
    virtual void AimInFlight(Transform& body, Vector3 direction) const { body.SetUp(direction); }

    PooledNode projectile_;
};

/// The same with the forward axis ahead, from its first move on.
class VFXMB_ArcProjectileForward final : public VFXMB_ArcProjectile {
private:
    void AimAtLaunch(Transform& /*body*/, Vector3 /*direction*/) const override {}
    void AimInFlight(Transform& body, Vector3 direction) const override { body.SetForward(direction); }
};

/// Marks where a projectile will come down, scaled to the radius that it will hurt.
class VFXMB_ArcProjectile_LandingIndicator final : public VFXBehaviour {
public:
    Handle<SceneNode> indicatorTemplate;
    float destroyDelay = 0;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    PooledNode indicator_;
};

class VFXMB_RicochetRunner final : public VFXBehaviour {
public:
    float destroyDelay = 0;
    Handle<Animator> animator;
    std::string waitingBlowPropertyName;  ///< The trigger that is set when the runner stops to wait.
    Handle<SceneNode> BlowRadiusRing;     ///< Shown from then on. It has radius 5 at scale 1.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    void ShowWaiting(const RicochetRunnerEffect& runner);

    bool isStayTriggered_ = false;
};

/// On the root of a chain link's template.
class ChainLinkRenderer : public Component {
public:
    virtual void UpdatePos(UVector3 fromPos, UVector3 toPos) = 0;
};

class LineChainLinkRenderer final : public ChainLinkRenderer {
public:
    Handle<LineRenderer> lineRenderer;
    float yOffset = 0;

    void UpdatePos(UVector3 fromPos, UVector3 toPos) override;
};

/// One link for each jump so far; all of them leave together. A link whose unit is gone stays where it was.
class VFXMB_Chain final : public VFXBehaviour {
public:
    float destroyDelay = 0;
    Handle<SceneNode> effectTemplate;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    void OnDestroy() override;
    Disposable ShowLink(int sourceId, int targetId, const ReadOnlyWorldProperty& world,
                        const Ptr<SceneNodePool>& pool);

    SerialDisposable viewMap_;
};

void RegisterMovingBehaviours(TypeRegistry& types);

}  // namespace Tav::Kel

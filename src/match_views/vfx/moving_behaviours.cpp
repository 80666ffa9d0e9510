/*
 * Shows travelling effects by copying simulation state onto scene nodes. RunFor sets up the
 * visuals; the projectile and the runner then follow their effect's state, the landing indicator
 * is placed once, and a chain builds links that follow the world's units. Finish winds a run down
 * after the template's delay. Nodes borrowed from the pool have to go back in a reusable state,
 * which decides the order of the steps in Finish.
 */
#include "match_views/vfx/moving_behaviours.h"

#include "content/combat/effects.h"
#include "foundation/math/conversions.h"
#include "match/runtime/scene_node_pool.h"
#include "match_views/templates.h"
#include "match_views/view_utility.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

struct ChainLink {
    int sourceId;
    int targetId;

    // Packs the source into the upper and the target into the lower 32 bits, so 1 to 2 gives
    // 4294967298 and differs from 2 to 1. The casts through uint32_t keep a negative target from
    // filling the upper half with ones.
    uint64_t key() const {
        return uint64_t{static_cast<uint32_t>(sourceId)} << 32 | static_cast<uint32_t>(targetId);
    }
};

std::vector<ChainLink> LinksOf(const Ptr<ChainEffect>& chain) {
    const std::vector<int>& visited = chain->visitedUnits;
    std::vector<ChainLink> links;
    // Pairs each unit with the one before it: visited units 4, 7, 9 give the links 4 to 7 and 7 to
    // 9. Fewer than two units give none.
    for (size_t i = 1; i < visited.size(); ++i) links.push_back({visited[i - 1], visited[i]});
    return links;
}

// Searches the units one by one and returns null when the id is not among them, which the caller
// has to check. The pointer refers into the given world.
const UnitState* FindUnit(const World& world, int unitId) {
    for (const Player& unit : world.GetUnits(true)) {
        if (unit.state().id == unitId) return &unit.state();
    }
    return nullptr;
}

}  // namespace

void VFXMB_ArcProjectile::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const auto& launch = StateAs<LaunchProjectileEffect>(*effectStateSource.Value());
    const Handle<Transform> body = &projectile_.Take(services.sceneNodePool, projectileTemplate).transform();
    // Position and aim are set before following begins, so the first move is measured from the
    // launch position and not from wherever the pooled node last stood.
    body->SetPosition(ToEngine(launch.currentPos));
    AimAtLaunch(*body, ToEngine(launch.impactDirection));

    Follow(effectStateSource, [this, body](const IEffectState& effect) {
        constexpr float smallestSqrMove = 1e-5f;
        const Vector3 position = ToEngine(StateAs<LaunchProjectileEffect>(effect).currentPos);
        const Vector3 move = position - body->position();
        body->SetPosition(position);
        // The limit is on the squared length, so moves shorter than about 0.003 units keep the
        // previous aim. A direction taken from a step of almost zero would be meaningless; the
        // position is updated all the same.
        if (move.sqrMagnitude() > smallestSqrMove) AimInFlight(*body, move.normalized());
    });
}

Task<> VFXMB_ArcProjectile::Finish(CancellationToken token) {
    // Following ends before the node goes back; otherwise a later step would move a node that the
    // pool may have lent out again.
    StopFollowing();
    projectile_.Return();
    return WaitWholeSeconds(destroyDelay, token);
}

void VFXMB_ArcProjectile_LandingIndicator::RunFor(const EffectSource& effectStateSource,
                                                  const VFXServices& services) {
    const auto& launch = StateAs<LaunchProjectileEffect>(*effectStateSource.Value());
    Transform& marker = indicator_.Take(services.sceneNodePool, indicatorTemplate).transform();
    marker.SetPosition(ToEngine(launch.estimatedArrivalPos));
    // The radius serves directly as the scale, so a landing radius of 3 gives scale 3; this fits a
    // template of radius 1 at scale 1.
    marker.SetLocalScale(Vector3::one * launch.landingRadius);
}

Task<> VFXMB_ArcProjectile_LandingIndicator::Finish(CancellationToken token) {
    co_await Wait(destroyDelay, token);
    // RunFor overwrote the scale, so the template's own is restored before the pool can lend the
    // node out again. The node may have gone during the wait, hence the check.
    if (SceneNode* marker = indicator_.get()) {
        marker->transform().SetLocalScale(indicatorTemplate->transform().localScale());
    }
    indicator_.Return();
}

void VFXMB_RicochetRunner::RunFor(const EffectSource& effectStateSource, const VFXServices& /*services*/) {
    // Hides a ring that the template has switched on, so that it appears only with the warning.
    if (BlowRadiusRing) BlowRadiusRing->SetActive(false);
    StartEmitting(sceneNode());
    Follow(effectStateSource, [this](const IEffectState& effect) {
        const auto& runner = StateAs<RicochetRunnerEffect>(effect);
        transform().SetPosition(ToEngine(runner.position));
        // The height is dropped from the direction, so the runner turns but does not tilt.
        transform().SetForward({runner.direction.x, 0, runner.direction.z});
        if (runner.stayAndWaitBlow && !isStayTriggered_) ShowWaiting(runner);
    });
}

// A template without a ring, or a record without an explosion, shows no warning.
void VFXMB_RicochetRunner::ShowWaiting(const RicochetRunnerEffect& runner) {
    constexpr float scalePerRadius = 0.2f;
    const ExplosionEffectRef* explosion = runner.effectRef ? runner.effectRef->explosionEffectRef : nullptr;
    // Returns before the flag is set, so a runner that is still waiting tries again at its next
    // step.
    if (!BlowRadiusRing || !explosion) return;
    BlowRadiusRing->SetActive(true);
    // A damage radius of 10 gives scale 2.
    BlowRadiusRing->transform().SetLocalScale(Vector3::one * (scalePerRadius * explosion->damageWaveRadius));
    BlowRadiusRing->transform().SetForward(Vector3::forward);
    isStayTriggered_ = true;
    if (animator) animator->SetTrigger(waitingBlowPropertyName);
}

Task<> VFXMB_RicochetRunner::Finish(CancellationToken token) {
    StopFollowing();
    co_await Wait(destroyDelay, token);
    // Cleared together with the ring so that the same instance can give its warning again in
    // another run.
    isStayTriggered_ = false;
    if (BlowRadiusRing) BlowRadiusRing->SetActive(false);
}

void LineChainLinkRenderer::UpdatePos(UVector3 fromPos, UVector3 toPos) {
    const Vector3 lift(0, yOffset, 0);
    lineRenderer->positions = {ToEngine(fromPos) + lift, ToEngine(toPos) + lift};
}

void VFXMB_Chain::RunFor(const EffectSource& effectStateSource, const VFXServices& services) {
    const auto visitedCount = [](const Ptr<ChainEffect>& chain) { return chain->visitedUnits.size(); };
    // Links are worked out again only when the number of visited units changes. Counts below two
    // are dropped after that, so a chain that has not jumped yet passes nothing on.
    const auto links = effectStateSource.OfType<ChainEffect>()
                           .DistinctUntilChanged(visitedCount)
                           .Where([=](const Ptr<ChainEffect>& chain) { return visitedCount(chain) > 1; })
                           .Select(&LinksOf);
    // World and pool are captured by value, because links are made at later jumps, when the
    // services reference may no longer be valid.
    const auto showLink = [this, world = services.worldSource, pool = services.sceneNodePool](
                              ChainLink link) { return ShowLink(link.sourceId, link.targetId, world, pool); };
    viewMap_.Set(ViewUtility::KeepViews(links, std::mem_fn(&ChainLink::key), showLink).AsDisposable());
}

Disposable VFXMB_Chain::ShowLink(int sourceId, int targetId, const ReadOnlyWorldProperty& world,
                                 const Ptr<SceneNodePool>& pool) {
    SceneNode& node = pool->Get(effectTemplate);
    const Disposable giveBack = ReturnerOf(pool, node);
    PlaceUnder(sceneNode(), node);
    const Handle<ChainLinkRenderer> renderer = &RequireComponent<ChainLinkRenderer>(node);

    // Holds both the world subscription and the node's return, so disposing of this one object
    // ends the updates and gives the node back.
    auto view = Make<CompositeDisposable>();
    world.Subscribe(*view, [=](const Ptr<IReadOnlyWorld>& current) {
        // Ids are resolved anew in each world that arrives, so no pointer to a unit's state is
        // kept between steps.
        const UnitState* source = FindUnit(*current, sourceId);
        const UnitState* target = FindUnit(*current, targetId);
        if (source && target) renderer->UpdatePos(source->position, target->position);
    });
    view->Add(giveBack);
    return view;
}

Task<> VFXMB_Chain::Finish(CancellationToken token) {
    co_await Wait(destroyDelay, token);
    viewMap_.Set(nullptr);
}

void VFXMB_Chain::OnDestroy() {
    VFXBehaviour::OnDestroy();
    // Gives the links back when the component is destroyed before Finish has got that far.
    viewMap_.Set(nullptr);
}

void RegisterMovingBehaviours(TypeRegistry& types) {
    types.Class<VFXMB_ArcProjectile, Component>("VFXMB_ArcProjectile")
        .Member<&VFXMB_ArcProjectile::projectileTemplate>("projectileTemplate")
        .Member<&VFXMB_ArcProjectile::destroyDelay>("destroyDelay");
    // Names VFXMB_ArcProjectile as its base, so the template and delay members are not listed
    // again.
    types.Class<VFXMB_ArcProjectileForward, VFXMB_ArcProjectile>("VFXMB_ArcProjectileForward");

    using Indicator = VFXMB_ArcProjectile_LandingIndicator;
    types.Class<Indicator, Component>("VFXMB_ArcProjectile_LandingIndicator")
        .Member<&Indicator::indicatorTemplate>("indicatorTemplate")
        .Member<&Indicator::destroyDelay>("destroyDelay");

    types.Class<VFXMB_RicochetRunner, Component>("VFXMB_RicochetRunner")
        .Member<&VFXMB_RicochetRunner::destroyDelay>("destroyDelay")
        .Member<&VFXMB_RicochetRunner::animator>("animator")
        .Member<&VFXMB_RicochetRunner::waitingBlowPropertyName>("waitingBlowPropertyName")
        .Member<&VFXMB_RicochetRunner::BlowRadiusRing>("BlowRadiusRing");

    types.Class<LineChainLinkRenderer, Component>("LineChainLinkRenderer")
        .Member<&LineChainLinkRenderer::lineRenderer>("lineRenderer")
        .Member<&LineChainLinkRenderer::yOffset>("yOffset");
    types.Class<VFXMB_Chain, Component>("VFXMB_Chain")
        .Member<&VFXMB_Chain::destroyDelay>("destroyDelay")
        .Member<&VFXMB_Chain::effectTemplate>("effectTemplate");
}

}  // namespace Tav::Kel

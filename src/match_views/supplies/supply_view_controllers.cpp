/*
 * Shows the supply drops and stars of the world through pooled views. The two controllers follow
 * the world's collections by instanceId and have a factory make one visual for each object. A
 * visual borrows an instance, reads the current state of its object in every frame, and turns it
 * into calls on a SupplyDropView. When it is disposed it stops updating, starts the exit, and
 * leaves a detached task to give the instance back.
 */
#include "match_views/supplies/supply_view_controllers.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "foundation/math/conversions.h"
#include "match_views/supplies/supply_drop_view.h"
#include "match_views/templates.h"
#include "match_views/visual_effects_mapping.h"
#include "runtime/base/format.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr char templateFolder[] = "VFX/ObjectsOnArena/";
/// How long a drop's fall and a view's exit take.
constexpr int32_t animationMS = 1000;

// Both parameters are taken by value, so the coroutine keeps the pool and the handle itself. The
// visual that started it may be gone when the delay ends.
Task<> ReturnAfterExit(Ptr<SceneNodePool> pool, Handle<SceneNode> instance) {
    co_await Tasks::DelayScaled(TimeSpan::FromMilliseconds(animationMS));
    pool->Return(instance);
}

/// An instance on loan, updated in every frame until it is disposed.
class SupplyVisual : public DisposableObject {
public:
    // The order of the fields matters: view_ is taken from pool_, and the subscription uses view_.
    // Update is still pure virtual while this constructor runs, so the first call has to come
    // after the derived class has been built.
    SupplyVisual(Ptr<SceneNodePool> pool, SceneNode* prototype)
        : pool_(std::move(pool)),
          view_(&RequireComponent<SupplyDropView>(pool_->Get(prototype))),
          everyFrame_(Observables::EveryUpdate().Subscribe([this] { Update(*view_); })) {}

private:
    virtual void Update(SupplyDropView& view) = 0;
    virtual void Exit(SupplyDropView& view) = 0;

    // Updates stop first, so that none can set another trigger during the exit. The handle is null
    // if the instance was destroyed in the meantime, and then there is nothing to play or to
    // return.
    void OnDispose() final {
        everyFrame_->Dispose();
        if (!view_) return;
        Exit(*view_);
        // Has to be entered before the task starts, since it is what lets the return go on after
        // the match has ended.
        const FlowScopeEntry outlivesMatch(0);
        ReturnAfterExit(pool_, &view_->sceneNode()).Forget();
    }

    Ptr<SceneNodePool> pool_;
    Handle<SupplyDropView> view_;
    Disposable everyFrame_;
};

class DropVisual final : public SupplyVisual {
public:
    DropVisual(Ptr<SceneNodePool> pool, SceneNode* prototype, ReadOnlyReactiveProperty<Ptr<SupplyDrop>> drop,
               ReadOnlyWorldProperty world)
        : SupplyVisual(std::move(pool), prototype), drop_(std::move(drop)), world_(std::move(world)) {}

private:
    void Update(SupplyDropView& view) override {
        const SupplyDrop& drop = *drop_.Value();
        const int32_t now = world_.Value()->timestampSimMS();
        view.SetPositions(ToEngine(drop.sourcePos), ToEngine(drop.targetPos));

        // The marker's lead is in seconds and counts back from the landing. For a drop created at
        // 10000 with a dropDelay of 5000 and a spawnMarkerAppearTime of 3, the marker is due at
        // 12000 and Appear at 14000. Both tests accept a later time, so a long frame delays a step
        // but does not lose it, and the flags keep each step to one call.
        const float markerTime = static_cast<float>(drop.dropDelay) -
                                 1000 * drop.supplyRef->spawnMarkerAppearTime +
                                 static_cast<float>(drop.creationTime);
        if (!hasShownMarker_ && markerTime <= static_cast<float>(now)) {
            hasShownMarker_ = true;
            view.ShowMarker();
        }
        // A dropDelay under animationMS makes this true as soon as the drop exists, so Appear
        // comes in the first update.
        if (!hasAppeared_ && now >= drop.creationTime + drop.dropDelay - animationMS) {
            hasAppeared_ = true;
            view.Appear();
        }
    }

    void Exit(SupplyDropView& view) override { view.Disappear(); }

    ReadOnlyReactiveProperty<Ptr<SupplyDrop>> drop_;
    ReadOnlyWorldProperty world_;
    bool hasShownMarker_ = false;
    bool hasAppeared_ = false;
};

// Driven by the flags of the star and not by times. Its template needs a view that supports
// PickedUp, which OnDeathSupplyDropView answers with an exception.
class StarVisual final : public SupplyVisual {
public:
    StarVisual(Ptr<SceneNodePool> pool, SceneNode* prototype, ReadOnlyReactiveProperty<Ptr<SupplyStar>> star)
        : SupplyVisual(std::move(pool), prototype), star_(std::move(star)) {}

private:
    void Update(SupplyDropView& view) override {
        const SupplyStar& star = *star_.Value();
        // A star has no starting point to pass on, so the first argument is a filler, which
        // AnimatorSupplyDropView ignores.
        view.SetPositions(Vector3::zero, ToEngine(star.targetPos));
        if (star.appeared && !hasAppeared_) {
            hasAppeared_ = true;
            view.ShowMarker();
            view.Appear();
        }
        if (star.pickedUp) view.PickedUp();
    }

    // A collected star has had its PickedUp calls from Update, and a second exit would compete
    // with that animation. Only a star that leaves uncollected disappears.
    void Exit(SupplyDropView& view) override {
        if (!star_.Value()->pickedUp) view.Disappear();
    }

    ReadOnlyReactiveProperty<Ptr<SupplyStar>> star_;
    bool hasAppeared_ = false;
};

// The result refers to a string inside supplyRef and is not a copy. The switch has no default, so
// a source it does not list ends in the exception.
const std::string& TemplateNameOf(const SupplyDrop& drop) {
    switch (drop.source) {
        case SupplySource::Timer:
        case SupplySource::Manual: return drop.supplyRef->templateOnSpawn;
        case SupplySource::PlayerRespawn: return drop.supplyRef->templateOnKill;
        case SupplySource::PlayerDeath: return drop.supplyRef->templateOnDeath;
    }
    throw ArgumentOutOfRangeException(Format("Unhandled enum '{0}'", static_cast<int>(drop.source)));
}

}  // namespace

Disposable SupplyDropViewFactory::Create(const ReadOnlyReactiveProperty<Ptr<SupplyDrop>>& supplyDrop,
                                         const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool,
                                         TemplateDictionary& templates) {
    // The look is chosen once, from the source that the drop has now. Later updates read new state
    // but keep this instance.
    SceneNode* prototype = GetOrLoadTemplate(templates, templateFolder + TemplateNameOf(*supplyDrop.Value()));
    return Make<DropVisual>(pool, prototype, supplyDrop, world);
}

Disposable SupplyStarViewFactory::Create(const ReadOnlyReactiveProperty<Ptr<SupplyStar>>& supplyStar,
                                         const Ptr<SceneNodePool>& pool) {
    SceneNode& prototype = RequireTemplate(templateFolder + supplyStar.Value()->starRef->templateName);
    return Make<StarVisual>(pool, &prototype, supplyStar);
}

SupplyDropViewController::SupplyDropViewController(const ReadOnlyWorldProperty& world,
                                                   const Ptr<SceneNodePool>& pool,
                                                   TemplateDictionary templates)
    : templates_(std::move(templates)) {
    // The lambda holds `this` to reach templates_, so that all drops of this controller share one
    // dictionary.
    Add(Make<FollowingViews<int, Ptr<SupplyDrop>>>(
        world.Select([](const Ptr<IReadOnlyWorld>& current) { return current->supplyDrops(); }),
        &SupplyDrop::instanceId, [this, world, pool](const auto& drop) {
            return SupplyDropViewFactory::Create(drop, world, pool, templates_);
        }));
}

SupplyStarsViewController::SupplyStarsViewController(const ReadOnlyWorldProperty& world,
                                                     const Ptr<SceneNodePool>& pool) {
    Add(Make<FollowingViews<int, Ptr<SupplyStar>>>(
        world.Select([](const Ptr<IReadOnlyWorld>& current) { return current->supplyStars(); }),
        &SupplyStar::instanceId,
        [pool](const auto& star) { return SupplyStarViewFactory::Create(star, pool); }));
}

}  // namespace Tav::Kel

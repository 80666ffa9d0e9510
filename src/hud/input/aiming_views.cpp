/*
 * Draws the aim of a shot: a line along its flight and a marker where it lands. One view loads the
 * template that the view model currently names. The other listens to the launch data, landing
 * radius and collision flag together, and on each change hides everything or redraws the line and
 * then the marker. Flight points come from the ballistics code and are converted to engine
 * coordinates before use.
 */
#include "hud/input/aiming_views.h"

#include "binding/binder/typed_binder.h"
#include "engine/graphics/line_renderer.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "rules/client/observable_extensions.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

Vector3 PointAt(const LaunchData& flight, float time) {
    return ToEngine(Ballistics::GetPositionAlongPath(flight, time));
}

/// Where the straight way from start to end meets an obstacle, a little above the ground.
std::optional<Vector3> FindWall(const LaunchData& flight, const IPathManager& level) {
    // Both ends are raised by the same amount, and the test runs along the straight line between
    // them, not along the arc. The point returned is the hit on that raised line.
    constexpr Vector3 kLift(0, 0.5f, 0);
    HitInfo hit;
    if (!level.Check3DCollision(ToEngineLess(PointAt(flight, 0) + kLift),
                                ToEngineLess(PointAt(flight, flight.arrivalTime) + kLift), hit)) {
        return std::nullopt;
    }
    return ToEngine(hit.hitPos);
}

}  // namespace

void LaunchProjectileInputView::Bind(const Ptr<LaunchProjectileInputViewModel>& viewModel,
                                     ITypedBinder& typedBinder, CompositeDisposable& container) {
    const auto show = [this, viewModel, &typedBinder](const std::string& path) -> Disposable {
        return typedBinder.CreateChild(viewModel, &transform(), [path](const Ptr<Object>&) { return path; });
    };
    // Repeats of the same path are dropped, so the child is rebuilt only when the template really
    // changes.
    container.Add(ToSerialDisposable(viewModel->hudTemplate.DistinctUntilChanged(), show));
}

void LaunchProjectileGizmos::OnLoaded() {
    // An interval of 0 would keep the loop in DrawLine from ever advancing. Written as a negated
    // comparison, the check rejects NaN as well.
    if (!(interval > 0)) throw ArgumentOutOfRangeException("interval must be above 0");
}

void LaunchProjectileGizmos::Bind(const Ptr<LaunchProjectileInputViewModel>& viewModel, ITypedBinder&,
                                  CompositeDisposable& container) {
    struct Shot {
        LaunchData flight;
        float radius;
        bool canCollide;
    };
    // Hidden until all three streams have given a value, since the combination is silent before
    // that.
    Show(false);
    const auto shotOf = [](const LaunchData& flight, float radius, bool canCollide) {
        return Shot{flight, radius, canCollide};
    };
    Observables::CombineLatest(viewModel->launchData, viewModel->landingRadius, viewModel->canCollide, shotOf)
        .Subscribe(container, [self = Handle<LaunchProjectileGizmos>(this), viewModel](const Shot& shot) {
            // A zero input means that nobody is aiming, so no path or collision is computed.
            const bool isAiming = viewModel->input.Value() != Vector2::zero;
            self->Show(isAiming);
            if (!isAiming) return;
            self->DrawLine(shot.flight, shot.canCollide
                                            ? FindWall(shot.flight, viewModel->world.Value()->pathManager())
                                            : std::nullopt);
            self->PlaceLanding(shot.flight, shot.radius);
        });
}

void LaunchProjectileGizmos::Show(bool isShown) {
    landing->SetActive(isShown);
    line->sceneNode().SetActive(isShown);
}

void LaunchProjectileGizmos::DrawLine(const LaunchData& flight, std::optional<Vector3> wall) {
    line->positions.clear();
    // Samples from the start up to, but not including, the arrival: with an arrival time of 1 and
    // an interval of 0.25 there are four points, at 0, 0.25, 0.5 and 0.75.
    for (float time = 0; time < flight.arrivalTime; time += interval) {
        const Vector3 point = PointAt(flight, time);
        // The product turns negative once the point has passed the wall as seen from the start.
        // Along one axis, with the start at 0 and the wall at 4, a point at 3 gives 4 and is kept,
        // while a point at 5 gives -4 and ends the line.
        if (wall && Vector3::Dot(*wall - PointAt(flight, 0), *wall - point) < 0) break;
        // The renderer reads its points in world or local space, depending on its own setting, so
        // they are converted to match.
        line->positions.push_back(line->useWorldSpace ? point
                                                      : line->transform().InverseTransformPoint(point));
    }
    if (!animateLine) return;
    Material& material = Require(line->material());
    // The texture repeats in proportion to flight time times launch speed, which keeps its density
    // similar for short and long shots. With 2 seconds, speed 10 and tileScale 0.5 it repeats 10
    // times, even if a wall cuts the line short.
    material.SetTextureScale(
        "_MainTex", {flight.arrivalTime * ToEngine(flight.launchVelocity).magnitude() * tileScale, 1});
    material.SetTextureOffset("_MainTex", {Time::timeSinceLevelLoad() * offsetScale, 0});
}

void LaunchProjectileGizmos::PlaceLanding(const LaunchData& flight, float radius) {
    // The marker hangs below the canvas, whose scale follows the window, so that scale is read anew each
    // time.
    Transform& marker = landing->transform();
    const Vector3 outer = marker.parent()->worldScale();
    marker.SetPosition(PointAt(flight, flight.arrivalTime));
    // Dividing by the parent's scale cancels it out: a radius of 3 under a parent scaled by 2
    // gives a local scale of 1.5, which is 3 in the world.
    marker.SetLocalScale({radius / outer.x, radius / outer.y, radius / outer.z});
}

void RegisterAimingViews(TypeRegistry& types) {
    types.Class<LaunchProjectileInputView, ViewBase>("LaunchProjectileInputView");
    types.Class<LaunchProjectileGizmos, ViewBase>("LaunchProjectileGizmos")
        .Member<&LaunchProjectileGizmos::line>("line")
        .Member<&LaunchProjectileGizmos::landing>("landing")
        .Member<&LaunchProjectileGizmos::interval>("interval")
        .Member<&LaunchProjectileGizmos::animateLine>("animateLine")
        .Member<&LaunchProjectileGizmos::tileScale>("tileScale")
        .Member<&LaunchProjectileGizmos::offsetScale>("offsetScale");
}

}  // namespace Tav::Kel

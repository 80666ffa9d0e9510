/*
 * Trackers that work out a world box for the shadow map to cover: a camera's frustum, a box around
 * a node, or the bounds of renderers. The light asks for an update, Refresh has the subclass fill
 * worldBox_ through UpdateBox, and the orthographic or perspective fit sets the shadow camera from
 * it. InitShadowCamera must come first, as it stores that camera. The camera and point trackers
 * keep their box between updates and rebuild it when a transform's changed flag is up, which their
 * setters raise as well.
 */
#include "rendering/shadows/shadow_trackers.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {

using OrthographicShadowMap::BoundsPoints;

bool BoxShadowTracker::InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) {
    shadowCamera_ = &shadowCamera;
    return ShadowTracker::InitShadowCamera(shadowLight, shadowCamera);
}

// Forces a rebuild whenever worldBox_ is altered after UpdateBox. The perspective fit clips it in
// place, and adding the light's position widens it; a kept box would stay clipped, or go on
// covering places that the light has left.
bool BoxShadowTracker::Refresh(bool isViewDependent) {
    if (!UpdateBox(isViewDependent || includeLightPosition)) return false;
    if (includeLightPosition) worldBox_.Encapsulate(shadowLight_->transform().position());
    return true;
}

bool BoxShadowTracker::UpdateShadowCamera() {
    if (!Refresh(false)) return false;
    OrthographicShadowMap::UpdateShadowCamera(shadowLight_->transform(), *shadowCamera_, worldBox_);
    return true;
}

bool BoxShadowTracker::UpdateShadowCamera(Camera& viewCamera) {
    if (!Refresh(true)) return false;
    LightSpacePerspectiveShadowMap::UpdateShadowCamera(viewCamera, shadowLight_->transform(), *shadowCamera_,
                                                       worldBox_);
    return true;
}

// Pushes far along when near reaches it: with far at 30, a near of 50 makes far 50 plus the
// separation.
void ShadowTrackerCamera::SetNearDistance(float distance) {
    near_ = std::max(distance, MIN_NEAR_FAR_SEPARATION);
    if (far_ <= near_) far_ = near_ + MIN_NEAR_FAR_SEPARATION;
    MarkChanged();
}

void ShadowTrackerCamera::SetFarDistance(float distance) {
    far_ = std::max(distance, near_ + MIN_NEAR_FAR_SEPARATION);
    MarkChanged();
}

void ShadowTrackerCamera::SetOversizePercent(float percent) {
    oversizePercent_ = percent;
    MarkChanged();
}

// Flags the new camera, so that the box is rebuilt even if that camera never moves.
void ShadowTrackerCamera::SetMainCamera(Camera* cam) {
    camera_ = cam;
    if (cam) cam->transform().SetHasChanged(true);
}

void ShadowTrackerCamera::MarkChanged() {
    if (shadowLight_) shadowLight_->transform().SetHasChanged(true);
}

bool ShadowTrackerCamera::InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) {
    BoxShadowTracker::InitShadowCamera(shadowLight, shadowCamera);
    // The two distances are registered as bare fields, so loaded values have not passed the
    // setters. Running them here restores the gap, and flags the light so that the first update
    // builds a box.
    SetNearDistance(near_);
    SetFarDistance(far_);
    return true;
}

void ShadowTrackerCamera::OnEnable() {
    if (!camera_) SetMainCamera(GetComponent<Camera>());
}

bool ShadowTrackerCamera::UpdateBox(bool force) {
    Camera& camera = *camera_;
    Transform& light = shadowLight_->transform();
    if (!force && !light.hasChanged() && !camera.transform().hasChanged()) return true;
    light.SetHasChanged(false);
    camera.transform().SetHasChanged(false);

    // The camera lends its matrices with the tracker's planes in place and gets its own back at
    // once, so its rendering keeps its range.
    const float ownNear = std::exchange(camera.nearClipPlane, near_);
    const float ownFar = std::exchange(camera.farClipPlane, far_);
    const Matrix4x4 clipToWorld = (camera.projectionMatrix() * camera.worldToCameraMatrix()).inverse();
    camera.nearClipPlane = ownNear;
    camera.farClipPlane = ownFar;

    // Scaled by near / far because depth grows steeply past 1 in a perspective clip space. With
    // near 1, far 10 and 20 percent, reach is 1.02 and the far plane moves to about 11; a reach of
    // 1.2 would put it at 100.
    const Vector3 reach = Vector3::one * (oversizePercent_ * 0.01f * near_ / far_ + 1);
    worldBox_ = BoundsPoints({-reach, reach}).Transform(clipToWorld).ToAABB();
    return true;
}

void ShadowTrackerPointOfInterest::SetPointOfInterest(Transform* point) {
    point_ = point;
    MarkChanged();
}

void ShadowTrackerPointOfInterest::SetBoundsMin(Vector3 min) {
    bounds_.min = min;
    MarkChanged();
}

void ShadowTrackerPointOfInterest::SetBoundsMax(Vector3 max) {
    bounds_.max = max;
    MarkChanged();
}

void ShadowTrackerPointOfInterest::MarkChanged() {
    if (point_) point_->SetHasChanged(true);
}

bool ShadowTrackerPointOfInterest::InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) {
    MarkChanged();
    return BoxShadowTracker::InitShadowCamera(shadowLight, shadowCamera);
}

bool ShadowTrackerPointOfInterest::UpdateBox(bool force) {
    if (!point_) return false;
    if (force || point_->hasChanged()) {
        point_->SetHasChanged(false);
        // The bounds are in the node's own space, so turning it can enlarge the box: -1 to 1
        // turned by 45 degrees about y spans about -1.41 to 1.41 in x and z.
        worldBox_ = BoundsPoints(bounds_).Transform(point_->localToWorldMatrix()).ToAABB();
    }
    return true;
}

void ShadowTrackerRendererBounds::AddRoot(Transform* root) {
    roots_.emplace_back(root);
    RecacheRenderers();
}

// Removes one entry, so a root that was added twice stays until it is removed twice.
void ShadowTrackerRendererBounds::RemoveRoot(Transform* root) {
    if (const auto found = std::find(roots_.begin(), roots_.end(), root); found != roots_.end())
        roots_.erase(found);
    RecacheRenderers();
}

bool ShadowTrackerRendererBounds::InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) {
    RecacheRenderers();
    return BoxShadowTracker::InitShadowCamera(shadowLight, shadowCamera);
}

// Takes the layers of both maps, since one box may have to hold casters and statics. The list is a
// snapshot: children added or layers changed later count only after another recache.
void ShadowTrackerRendererBounds::CacheRenderers() {
    const LayerMask mask = shadowLight_->cullingMask() | shadowLight_->staticsCullingMask();
    renderers_.clear();
    for (const Handle<Transform>& root : roots_) {
        if (!root) continue;
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>(/*includeInactive=*/true)) {
            if (mask.Contains(renderer->sceneNode().layer())) renderers_.emplace_back(renderer);
        }
    }
}

// Ignores the flag because it gathers the bounds anew on every call. The box starts inside out, so
// the first renderer replaces both ends; with none it stays so, and false keeps it from being
// used.
bool ShadowTrackerRendererBounds::UpdateBox(bool /*force*/) {
    if (std::exchange(isCacheDirty_, false)) CacheRenderers();
    const Vector3 farthest = Vector3::one * std::numeric_limits<float>::max();
    worldBox_ = {farthest, -farthest};
    bool hasAny = false;
    for (const Handle<Renderer>& renderer : renderers_) {
        if (renderer) {
            worldBox_.Encapsulate(renderer->bounds());
            hasAny = true;
        } else {
            // A destroyed renderer is skipped now and dropped in the next update, as rebuilding
            // here would clear the list during the loop.
            isCacheDirty_ = true;
        }
    }
    return hasAny;
}

void RegisterShadowTrackers(TypeRegistry& types) {
    using PointTracker = ShadowTrackerPointOfInterest;
    types.Class<BoxShadowTracker, ShadowTracker>("BoxShadowTracker")
        .Member<&BoxShadowTracker::includeLightPosition>("includeLightPosition");
    types.Class<ShadowTrackerCamera, BoxShadowTracker>("ShadowTrackerCamera")
        .Member<&ShadowTrackerCamera::near_>("nearDistance")
        .Member<&ShadowTrackerCamera::far_>("farDistance")
        .Member<&ShadowTrackerCamera::oversizePercent_>("oversizePercent")
        .Member<&ShadowTrackerCamera::camera_>("camera");
    // Both bounds go through their setters, which flag the point, so a changed value rebuilds the
    // box.
    types.Class<PointTracker, BoxShadowTracker>("ShadowTrackerPointOfInterest")
        .Member<&PointTracker::point_>("pointOfInterest")
        .Property<&PointTracker::boundsMin, &PointTracker::SetBoundsMin>("boundsMin")
        .Property<&PointTracker::boundsMax, &PointTracker::SetBoundsMax>("boundsMax");
    types.Class<ShadowTrackerRendererBounds, BoxShadowTracker>("ShadowTrackerRendererBounds")
        .Member<&ShadowTrackerRendererBounds::roots_>("roots");
}

}  // namespace Tav

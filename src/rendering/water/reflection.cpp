/*
 * Renders the scene for a water plane into a texture, from a slave camera that follows a master
 * camera. `RenderView` passes its settings on, poses the slave, chooses its projection and renders
 * at most once per frame for each slave. The slaves are made on first use and kept until
 * `Cleanup`.
 */
#include "rendering/water/reflection.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Water {
namespace {

// A plane at height 2 facing up takes a camera at height 5 to -1. A rotation cannot flip
// handedness as a mirror does, so only forward and up are mirrored, and the right axis comes out
// opposite to its mirror image.
void MirrorPose(const Transform& plane, const Transform& original, Transform& mirrored) {
    const Vector3 normal = plane.up();
    const Vector3 position =
        plane.position() + Vector3::Reflect(original.position() - plane.position(), normal);
    mirrored.SetPositionAndRotation(position,
                                    Quaternion::LookRotation(Vector3::Reflect(original.forward(), normal),
                                                             Vector3::Reflect(original.up(), normal)));
}

}  // namespace

Ptr<Texture> PlanarView::RenderView(Transform& plane, Camera& master, bool isMirrored) {
    // Bound to the plane of the first call; another plane needs `Cleanup` first.
    if (!slaves_) slaves_.emplace(plane);
    slaves_->textureSize = textureSize;
    slaves_->cullingMask = cullingMask;
    SlavedOffscreenCamera::SlaveCamera& slave = slaves_->UpdateCameraModes(master);
    // Later calls in the same frame share the image, so changed colours or clipping show in the
    // next one.
    if (slave.textureContentsValidFrame == Time::frameCount()) return slave.texture;

    Camera& camera = *slave.camera;
    camera.backgroundColor = useFogAsClearColor ? Graphics::fog().color : clearColor;
    if (isMirrored) MirrorPose(plane, master.transform(), camera.transform());
    // An orthographic master gets its plain projection even if objects intersect the plane.
    if (intersectingObjects && !master.orthographic) {
        slaves_->ObliqueNearClip(master, camera, bias);
    } else {
        camera.customProjection = master.projectionMatrix();
    }
    Render(camera);
    slave.textureContentsValidFrame = Time::frameCount();
    return slave.texture;
}

void PlanarView::Render(Camera& slave) const {
    if (!disableFog) return slave.Render();
    const PropertyId keyword = "FOG_DISABLE";
    // Fog and keyword are global, so both return to their earlier state, and a keyword that was
    // already on stays on.
    const bool hadFog = std::exchange(Graphics::fog().enabled, false);
    const bool hadKeyword = Shader::globals().IsKeywordEnabled(keyword);
    Shader::globals().EnableKeyword(keyword);
    slave.Render();
    Shader::globals().SetKeyword(keyword, hadKeyword);
    Graphics::fog().enabled = hadFog;
}

void PlanarView::Cleanup() {
    if (slaves_) slaves_->Cleanup();
    slaves_.reset();
}

void RegisterReflections(TypeRegistry& types) {
    // Not a component itself: both plane classes take these settings from it as a second base.
    types.Class<PlanarView>("PlanarView")
        .Member<&PlanarView::textureSize>("textureSize")
        .Member<&PlanarView::cullingMask>("cullingMask")
        .Member<&PlanarView::clearColor>("clearColor")
        .Member<&PlanarView::useFogAsClearColor>("useFogAsClearColor")
        .Member<&PlanarView::intersectingObjects>("intersectingObjects")
        .Member<&PlanarView::bias>("bias")
        .Member<&PlanarView::disableFog>("disableFog");
    types.Class<Reflection, Component>("Reflection");
    types.Class<ReflectionPlane, Reflection, PlanarView>("ReflectionPlane");
    types.Class<ReflectionProbeReflection, Reflection>("ReflectionProbeReflection");
    types.Class<Refraction, Component>("Refraction");
    types.Class<RefractionPlane, Refraction, PlanarView>("RefractionPlane");
    types.Class<GrabPass, Refraction>("GrabPass");
}

}  // namespace Tav::Water

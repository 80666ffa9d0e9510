/*
 * Carries the simulator's state into the materials that draw the water, and carries splashes back
 * into the simulator. Once a frame `UpdateMaterials` sets keywords, wave data and the textures
 * that are the same for each viewer. Textures that depend on the viewer follow in
 * `OnWillRenderObject`, when the camera is known. The splash sources turn the pointer or particles
 * into rays and pass them to `Simulator::Interact`, which decides whether the water was hit.
 */
#include "rendering/water/surface.h"

#include "engine/animation/particle_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "rendering/water/companions.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Water {
namespace {

/// Keeps the cameras of the planes from recursing when they see water themselves.
class ReentryGuard {
public:
    // The first guard finds false and sets true. A nested one finds true, so it is not the first,
    // and its destructor leaves the flag set for the outer one.
    ReentryGuard() : isFirst_(!std::exchange(isInside_, true)) {}
    ~ReentryGuard() { isInside_ = !isFirst_; }

    bool isFirst() const { return isFirst_; }

private:
    // Shared by all surfaces: while one of them renders its planes, no other starts to.
    static inline bool isInside_ = false;
    const bool isFirst_;
};

}  // namespace

// Detaching first keeps the surface from being listed twice when the same simulator is set again.
// While inactive it is only remembered, and `OnEnable` attaches it.
void Surface::SetSimulator(Simulator* simulator) {
    if (simulator_) simulator_->Detach(*this);
    simulator_ = simulator;
    // `simulator_` is already null here, so `OnDisable` does not detach a second time.
    if (!simulator) return SetEnabled(false);
    if (isActiveAndEnabled()) simulator->Attach(*this);
}

void Surface::OnEnable() {
    SetSimulator(simulator_ ? simulator_.get() : Scenes::FindFirst<Simulator>());
    if (!simulator_) return;
    renderer_ = GetComponent<Renderer>();
    // Taken once, so materials given to the renderer later are seen only after the surface is
    // enabled again. Null entries go, which spares the loops a check.
    materials_ = renderer_->materials();
    std::erase(materials_, nullptr);
}

// The materials outlive this component's work on them, so they must not keep the simulator's
// caustics texture.
void Surface::OnDisable() {
    for (const Ptr<Material>& material : std::exchange(materials_, {}))
        material->SetTexture("causticsTexture", nullptr);
    if (simulator_) simulator_->Detach(*this);
}

void Surface::UpdateMaterials() {
    if (!simulator_) return SetEnabled(false);
    if (!renderer_ || !renderer_->enabled()) return;
    for (const Ptr<Material>& material : materials_) {
        material->SetVector("lightDirection",
                            Vector4(lightTransform ? -lightTransform->forward() : Vector3::down));
        ApplyWaves(*material);
        ApplyOptics(*material);
    }
}

void Surface::ApplyWaves(Material& material) const {
    const Simulator& water = *simulator_;
    const Post& post = water.post();
    const bool isFull = water.simulation() == Simulator::Simulation::Full;
    const bool hasCaustics = post.renderCaustics() != Post::Caustics::Disabled;
    material.SetKeyword("SIMULATION_ON", isFull);
    material.SetKeyword("CAUSTICS_TEXTURE_ON", hasCaustics);
    material.SetTexture("normBuffer", water.NormalBuffer());
    if (hasCaustics) material.SetTexture("causticsTexture", water.CausticsBuffer());
    // All that follows is for `Simple` mode, where the shader gets a scrolling map instead of
    // simulated normals.
    if (isFull) return material.SetFloat("interpolant", water.Interpolant());

    // The scale is divided by the surface's extent: with a scale of 2, a surface 20 units wide
    // gets 0.1, one repeat every 10 units.
    const Vector3 size = renderer_->bounds().size();
    material.SetVector(
        "normBuffer_ST",
        Vector4({water.simpleModeScale / size.x, water.simpleModeScale / size.z}, water.scrollOffset()));
    material.SetFloat("turbulenceScale", water.turbulenceScale);
    material.SetFloat("blendFactor", water.simpleModeBlendFactor);
    if (!hasCaustics) return;
    material.SetVector("causticsTexture_ST", {post.causticsScale, post.causticsScale, 0, 0});
    material.SetFloat("causticsThreshold", post.causticsThreshold());
    material.SetVector("causticsParams", post.causticsParams());
}

// A missing or disabled source has type 0, which turns its keywords off. A `ReflectionPlane` gives
// 1 | 4 = 5: its keyword is set here, but its texture has to wait for the camera.
void Surface::ApplyOptics(Material& material) const {
    const int reflects = reflectionType();
    const int refracts = refractionType();
    material.SetKeyword("REFLECTION_CUBEMAP_ON", reflects & Reflection::Cubemap);
    material.SetKeyword("REFLECTION_TEXTURE_ON", reflects & Reflection::Planar);
    material.SetKeyword("REFRACTION_TEXTURE_ON", refracts & Refraction::Planar);
    if (reflects && !(reflects & Reflection::CameraSpecific))
        material.SetTexture("reflectTexture", reflection->GetReflection());
    if (refracts && !(refracts & Refraction::CameraSpecific))
        material.SetTexture("refractTexture", refraction->GetRefraction());
}

// Sets the textures anew for each camera, since the cameras share the materials. Rendering a
// plane's view can lead back here through other water, and the guard ends that at the first level.
void Surface::OnWillRenderObject(Camera& camera) {
    const ReentryGuard guard;
    if (!guard.isFirst()) return;
    for (const Ptr<Material>& material : materials_) {
        if (reflectionType() & Reflection::CameraSpecific)
            material->SetTexture("reflectTexture", reflection->GetReflectionForCamera(camera));
        if (refractionType() & Refraction::CameraSpecific)
            material->SetTexture("refractTexture", refraction->GetRefractionForCamera(camera));
    }
}

void SplashSource::OnEnable() {
    if (!simulator) simulator = Scenes::FindFirst<Simulator>();
    if (!simulator || !shape) SetEnabled(false);
}

// `Interact` gets the size in field units: the mouse's 1 becomes 0.1 with the default
// `shapeScale`. The hit itself is not passed on.
bool SplashSource::Splash(const PickableMesh::Ray& ray, float size, float orientation) {
    PickableMesh::Intersection hit;
    return simulator && simulator->Interact(hit, ray, shape, shapeScale * size, orientation, cullingMask);
}

// Splashes in each frame while the button is down, not just on the press.
void MouseInteractor::OnUpdate() {
    if (!Input::GetMouseButton(button)) return;
    Splash(PickableMesh::Ray::FromPixel(Input::mousePosition(), Require(GetComponent<Camera>())), 1, 0);
}

void ParticleInteractor::OnUpdate() {
    ParticleSystem& system = Require(GetComponent<ParticleSystem>());
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    for (Particle& particle : system.particles()) {
        // The way travelled since birth, as if the velocity had been constant: with a lifetime of
        // 5 and 3 remaining, it is velocity * 2.
        const Vector3 path =
            toWorld.MultiplyVector(particle.velocity * (particle.startLifetime - particle.remainingLifetime));
        // Runs from the estimated birthplace to the particle. If it fell 8 units to y = -1, the
        // ray starts at 7 and meets water at 0 after 7 / 8 of its length. At y = 1 the water would
        // lie at 9 / 8, beyond the limit in `Interact`.
        const PickableMesh::Ray ray{toWorld.MultiplyPoint3x4(particle.position) - path, path};
        // Ending its life keeps the particle from splashing again in the next frame, when its ray
        // would still cross the water.
        if (Splash(ray, system.CurrentSize(particle), particle.rotation)) particle.remainingLifetime = 0;
    }
}

// The simulator is registered as a plain field, so setting it this way attaches nothing;
// `OnEnable` does that.
void RegisterSurface(TypeRegistry& types) {
    types.Class<Surface, Component>("Surface")
        .Member<&Surface::simulator_>("simulator")
        .Member<&Surface::reflection>("reflection")
        .Member<&Surface::refraction>("refraction")
        .Member<&Surface::lightTransform>("lightTransform");
    types.Class<SplashSource, Component>("SplashSource")
        .Member<&SplashSource::simulator>("simulator")
        .Member<&SplashSource::shape>("shape")
        .Member<&SplashSource::shapeScale>("shapeScale")
        .Member<&SplashSource::cullingMask>("cullingMask");
    types.Class<MouseInteractor, SplashSource>("MouseInteractor").Member<&MouseInteractor::button>("button");
    types.Class<ParticleInteractor, SplashSource>("ParticleInteractor");
}

}  // namespace Tav::Water

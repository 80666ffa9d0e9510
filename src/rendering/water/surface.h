// The components that show a `Simulator`'s water and that splash in it. Without a simulator of its own each
// takes the first in the scenes, and disables itself if there is none.
#pragma once

#include "engine/graphics/renderer.h"
#include "rendering/water/reflection.h"
#include "rendering/water/simulator.h"

namespace Tav::Water {

/// Feeds the materials of the renderer beside it.
class Surface : public Component, public IWillRenderListener {
public:
    Handle<Reflection> reflection;
    Handle<Refraction> refraction;
    /// Shines along its +z.
    Handle<Transform> lightTransform;

    Simulator* simulator() const { return simulator_; }
    /// Null disables the surface.
    void SetSimulator(Simulator* simulator);

    /// The work of one frame.
    void UpdateMaterials();
    void OnWillRenderObject(Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterSurface(TypeRegistry& types);

    void OnLateUpdate() override { UpdateMaterials(); }
    int reflectionType() const { return reflection ? reflection->ReflectionsType() : 0; }
    int refractionType() const { return refraction ? refraction->RefractionsType() : 0; }
    void ApplyWaves(Material& material) const;
    void ApplyOptics(Material& material) const;

    Handle<Simulator> simulator_;
    Handle<Renderer> renderer_;
    std::vector<Ptr<Material>> materials_;
};

/// Without a shape it disables itself.
class SplashSource : public Component {
public:
    Handle<Simulator> simulator;
    Ptr<Texture> shape;
    float shapeScale = 0.1f;
    LayerMask cullingMask = LayerMask::Of(Layers::Water);

protected:
    void OnEnable() override;
    /// True if the ray met the water.
    bool Splash(const PickableMesh::Ray& ray, float size, float orientation);
};

/// Splashes under the pointer, as the camera beside it sees it, while a mouse button is held.
class MouseInteractor : public SplashSource {
public:
    int button = 1;

private:
    void OnUpdate() override;
};

/// A particle of the system beside it that has crossed the water splashes and dies.
class ParticleInteractor : public SplashSource {
    void OnUpdate() override;
};

void RegisterSurface(TypeRegistry& types);

}  // namespace Tav::Water

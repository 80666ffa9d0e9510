// Where a water surface gets its reflection and refraction from. A plane renders the scene once more, at most
// once a frame for each camera; the other kinds only choose a path in the shader. All are of type `None`
// while disabled.
#pragma once

#include "rendering/water/slaved_offscreen_camera.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Water {

class Reflection : public Component {
public:
    /// `CameraSpecific` is added to the others when the texture differs for each viewing camera.
    enum Type { None = 0, Planar = 1, Cubemap = 2, CameraSpecific = 4 };

    virtual int ReflectionsType() const = 0;
    virtual Ptr<Texture> GetReflection() { return nullptr; }
    virtual Ptr<Texture> GetReflectionForCamera(Camera& /*camera*/) { return nullptr; }
};

class Refraction : public Component {
public:
    enum Type { None = 0, Planar = 1, CameraSpecific = 4 };

    virtual int RefractionsType() const = 0;
    virtual Ptr<Texture> GetRefraction() { return nullptr; }
    virtual Ptr<Texture> GetRefractionForCamera(Camera& /*camera*/) { return nullptr; }
};

/// What the two planes share. The plane passes through its node and faces the node's +y.
class PlanarView {
public:
    SlavedOffscreenCamera::TextureSize textureSize = SlavedOffscreenCamera::TextureSize::_256;
    LayerMask cullingMask = SlavedOffscreenCamera::ALL_BUT_WATER;
    Color clearColor = Color::black;
    bool useFogAsClearColor = false;
    /// Cuts away what is behind the plane. It has no effect for an orthographic camera.
    bool intersectingObjects = false;
    float bias = 0;  ///< Lifts the cut.
    bool disableFog = false;

protected:
    Ptr<Texture> RenderView(Transform& plane, Camera& master, bool isMirrored);
    void Cleanup();

private:
    void Render(Camera& slave) const;

    std::optional<SlavedOffscreenCamera> slaves_;
};

class ReflectionPlane : public Reflection, public PlanarView {
public:
    ReflectionPlane() { intersectingObjects = true; }

    int ReflectionsType() const override { return enabled() ? Planar | CameraSpecific : None; }
    Ptr<Texture> GetReflectionForCamera(Camera& camera) override {
        return RenderView(transform(), camera, /*isMirrored=*/true);
    }

protected:
    void OnDisable() override { Cleanup(); }
};

/// The material's own cube texture.
class ReflectionProbeReflection : public Reflection {
public:
    int ReflectionsType() const override { return enabled() ? Cubemap : None; }
};

class RefractionPlane : public Refraction, public PlanarView {
public:
    int RefractionsType() const override { return enabled() ? Planar | CameraSpecific : None; }
    Ptr<Texture> GetRefractionForCamera(Camera& camera) override {
        return RenderView(transform(), camera, /*isMirrored=*/false);
    }

protected:
    void OnDisable() override { Cleanup(); }
};

/// What has been drawn before the water.
class GrabPass : public Refraction {
public:
    int RefractionsType() const override { return enabled() ? Planar : None; }
};

void RegisterReflections(TypeRegistry& types);

}  // namespace Tav::Water

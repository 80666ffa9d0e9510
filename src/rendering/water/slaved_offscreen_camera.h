// A hidden camera with a texture for each camera that looks at a water plane, and the pool that all water
// takes its textures from.
#pragma once

#include <unordered_map>

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"

namespace Tav::Water {

class SlavedOffscreenCamera {
public:
    enum class TextureSize {
        _16 = 16,
        _32 = 32,
        _64 = 64,
        _128 = 128,
        _256 = 256,
        _512 = 512,
        _1024 = 1024,
        _2048 = 2048
    };

    struct SlaveCamera {
        Handle<Camera> camera;
        Handle<Camera> master;
        Handle<Skybox> skybox;
        Ptr<RenderTexture> texture;
        int textureContentsValidFrame = -1;
    };

    static constexpr LayerMask ALL_BUT_WATER = ~LayerMask::Of(Layers::Water);

    /// A pooled texture of exactly this kind, with whatever it last held, or else a new one.
    static Ptr<RenderTexture> CreateRenderTexture(std::string name, const RenderTextureDescriptor& descriptor,
                                                  FilterMode filterMode = FilterMode::Bilinear,
                                                  WrapMode wrapMode = WrapMode::Clamp);
    /// Returns it to the pool, which lasts as long as the engine, and empties the pointer.
    static void DestroyRenderTexture(Ptr<RenderTexture>& texture);

    explicit SlavedOffscreenCamera(Transform& plane) : plane_(&plane) {}

    TextureSize textureSize = TextureSize::_256;
    LayerMask cullingMask = ALL_BUT_WATER;

    Transform& transform() const { return *plane_; }

    SlaveCamera& GetSlaveCamera(Camera& master);
    /// The slave with the master's settings and pose, but its own layers and target.
    SlaveCamera& UpdateCameraModes(Camera& master);
    /// Gives the slave the master's projection, with the plane as its near plane. It must be a perspective
    /// one.
    void ObliqueNearClip(const Camera& master, Camera& slave, float bias) const;

    void Cleanup();
    /// Only the slaves whose master is gone.
    void CleanupGCed();

private:
    static void Discard(SlaveCamera& slave);

    Handle<Transform> plane_;
    std::unordered_map<int32_t, SlaveCamera> slaves_;  ///< By the master's instance id.
};

}  // namespace Tav::Water

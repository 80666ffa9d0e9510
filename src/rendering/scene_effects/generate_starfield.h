// Renders a star sky into a cube texture when it is enabled, and gives that to the material of the renderer
// beside it. Nothing runs in later frames.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"

namespace Tav {

class TypeRegistry;

class GenerateStarfield : public Component {
public:
    enum class FaceSize {
        _16 = 16,
        _32 = 32,
        _64 = 64,
        _128 = 128,
        _256 = 256,
        _512 = 512,
        _1024 = 1024,
        _2048 = 2048
    };

    /// Kept with the asset; nothing reads it.
    struct SkyElement {
        float probability = 0;
        float size = 0;
        float sizeVariation = 0;
        float distance = 0;
        float distanceVariation = 0;
        float angle = 0;
        float angleVariation = 0;
        Ptr<Material> material;
    };

    FaceSize cubemapSize = FaceSize::_256;
    std::string cubemapProperty = "_BgTex";
    /// The stars are put on its highest layer, which other cameras should not see.
    LayerMask cullingMask = 1;
    float nearClipPlane = 0.2f;
    float farClipPlane = 200;
    Color backgroundColor = Color::clear;
    /// Drawn on a cube around the camera.
    Ptr<Material> starfield;
    std::vector<SkyElement> skyElements;

    /// The index of the highest bit that is set; 0 if none is.
    static int HighOrderBit(uint32_t n);

    const Ptr<RenderTexture>& cubmap() const { return cube_; }
    /// Bits 0 to 5 are the faces +X, -X, +Y, -Y, +Z and -Z. Throws while the component is disabled.
    void Capture(int faceMask);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCube();

    Ptr<RenderTexture> cube_;
    Handle<Camera> camera_;
    Handle<Renderer> renderer_;
    Handle<MeshRenderer> stars_;
};

void RegisterGenerateStarfield(TypeRegistry& types);

}  // namespace Tav

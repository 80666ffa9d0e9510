// A cheap stand-in for a shadow map: one textured quad on the ground under each caster, all in one draw.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/scene/layers.h"

namespace Tav {

class TypeRegistry;

/// Must be removed from the manager before it is destroyed.
class IShadowBlobCaster {
public:
    virtual ~IShadowBlobCaster() = default;
    /// The height above the ground at which the blob has faded out.
    virtual float GetShadowBlobMaxDistance() const = 0;
    /// The size is half the quad's side.
    virtual void GetShadowBlobPositionAndSize(Vector3& position, float& size) const = 0;
};

class ShadowBlobManager : public Component {
public:
    LayerMask groundLayerMask;
    float maxRaycastDistance = 100;
    Ptr<Texture> shadowBlobTexture;
    bool followSlope = false;

    /// The manager of the scenes as it is, or a new one with this mask and these casters.
    static ShadowBlobManager& Get(LayerMask groundLayerMask, std::span<IShadowBlobCaster* const> casters);

    // These do nothing while the manager is disabled; disabling it forgets all casters.
    void AddCaster(IShadowBlobCaster* caster);
    void AddCasters(std::span<IShadowBlobCaster* const> casters);
    void RemoveCaster(IShadowBlobCaster* caster);

    Color shadowColor() const { return color_; }
    void SetShadowColor(Color color);
    float shadowStrength() const { return strength_; }
    void SetShadowStrength(float strength);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blob {
        IShadowBlobCaster* caster = nullptr;
        float maxDistance = 0;
        Vector3 position{};
        float size = 0;
        std::optional<float> hitDistance{};
        Vector3 hitNormal{};
        bool isDirty = true;
    };

    void OnLateUpdate() override;
    /// True if the blob had to be cast anew.
    bool Follow(Blob& blob) const;
    void AddQuad(MeshData& mesh, const Blob& blob) const;

    Color color_ = Color::white;
    float strength_ = 1;
    std::vector<Blob> blobs_;
    bool isMeshStale_ = false;
    Handle<MeshRenderer> renderer_;
};

void RegisterShadowBlobManager(TypeRegistry& types);

}  // namespace Tav

// Gathers the effects' demands for intermediate textures and meets them all with at most two atlases: one for
// the even passes and one for the odd. A cell that is not final is handed out again two passes later.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "rendering/post_processing/render_texture_wrapper.h"
#include "runtime/base/ordered_map.h"

namespace Tav {

class RenderTextureManager {
public:
    Ptr<RenderTextureWrapper> RegisterRenderTextureDemand(const PostEffectTextureRequirement& req);
    /// Fills the wrappers. Throws if an atlas would be too large for the device.
    void CreateAllRenderTextures();
    /// Forgets the demands too.
    void DestroyAllRenderTextures();

    /// The even passes' comes first. A parity without cells has none.
    const std::vector<Ptr<UberRenderTexture>>& uberTextures() const { return uberTextures_; }

    /// Bilinear and clamped. Never null: `IsCreated` tells whether the device took it. The fallback retries
    /// with 16 depth bits.
    static Ptr<RenderTexture> CreateRenderTexture(std::string name, RenderTextureDescriptor descriptor,
                                                  bool tryDepthFallback = false);
    /// Frees it at once and empties the pointer. If it was the active target, the screen is from now on.
    static void DestroyRenderTexture(Ptr<RenderTexture>& texture);

    // A null destination is the screen. The source becomes "_MainTex".
    static void Blit(const RenderTextureWrapper& source, const RenderTextureWrapper* destination,
                     Material& material, int materialPassIndex);
    static void DrawMeshNow(const RenderTextureWrapper* source, const RenderTextureWrapper* destination,
                            Mesh& mesh, Material& material, int materialPassIndex, const Matrix4x4& matrix);
    /// Covers the viewport with the active pass.
    static void DrawScreenQuad();

private:
    OrderedMap<int, std::vector<Ptr<RenderTextureWrapper>>> demands_;  ///< By tag.
    int highestPassIndex_ = 0;
    std::vector<Ptr<UberRenderTexture>> uberTextures_;
};

}  // namespace Tav

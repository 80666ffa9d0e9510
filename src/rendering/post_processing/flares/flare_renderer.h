// Draws all flares into the picture before it is post-processed, in one draw for each atlas. Meshes are
// rebuilt only when flares come or go; places and tints reach the shader through a lookup texture, a column
// each.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "rendering/post_processing/flares/flare_setup.h"
#include "rendering/scene_effects/keyed_list.h"
#include "rendering/scene_effects/object_pool.h"
#include "runtime/base/disposable.h"

namespace Tav {

class PostProcessManager;

/// Sits beside a `PostProcessManager`, and disables itself otherwise.
class FlareRenderer : public Component {
public:
    std::string flareShaderName = "Vex/Flare";
    /// How far behind other geometry a flare has faded out.
    float falloffDistance = 10;

    // For the registry. Misuse is logged as a warning.
    void RegisterFlare(FlareSetup* setup);
    void UnregisterFlare(FlareSetup* setup);

    int atlasCount() const { return atlases_.Count(); }
    /// Null until a flare has been drawn. It never shrinks.
    const Ptr<Texture2D>& coordsTexture() const { return coordsTexture_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Flare {
        FlareSetup* setup;

        const FlareSetup* Key() const { return setup; }
    };
    using FlareList = KeyedList<const FlareSetup*, Flare>;

    struct Atlas {
        Ptr<FlareAtlasTexture> texture;
        Ptr<Mesh> mesh;
        Ptr<Material> material;
        Ptr<FlareList> flares;
        bool isDirty = true;

        const FlareAtlasTexture* Key() const { return texture.get(); }
    };

    struct Pools {
        ObjectPool<Atlas> atlases;
        ObjectPool<Mesh> meshes;
        ObjectPool<FlareList> flareLists;
    };

    Atlas& CreateAtlas(const Ptr<FlareAtlasTexture>& texture);
    void DisposeAtlas(Ptr<Atlas> atlas);
    float columnWidth() const { return 1 / static_cast<float>(coordsTexture_->width()); }
    void GrowCoordsTexture();
    void RebuildMesh(Atlas& atlas);
    void Draw(const PostProcessManager& manager);

    Ptr<Shader> shader_;
    KeyedList<const FlareAtlasTexture*, Ptr<Atlas>> atlases_;
    Ptr<Texture2D> coordsTexture_;
    int flareCount_ = 0;
    Pools pools_;
    Disposable subscription_;
};

void RegisterFlareRenderer(TypeRegistry& types);

}  // namespace Tav

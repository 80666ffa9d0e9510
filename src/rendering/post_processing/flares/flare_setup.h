// A source of lens flare: quads cut from an atlas, drawn over the scene where its node is. Sources and
// renderers find each other in whatever order they are enabled.
#pragma once

#include <array>

#include "engine/graphics/texture.h"
#include "engine/scene/component.h"

namespace Tav {

class FlareRenderer;
class TypeRegistry;

/// A texture that is split into equal chunks, numbered row by row from the lower left.
class FlareAtlasTexture : public Asset {
public:
    enum class SplitType { Single = 0, TwoByTwo = 1, ThreeByThree = 2, FourByFour = 3 };

    Ptr<Texture> texture;
    SplitType splitType = SplitType::Single;

    int ChunksCount() const { return side() * side(); }
    /// Writes four corners, clockwise from the lower left; throws if they do not fit. An invalid chunk is
    /// logged and gives zeros.
    void GetChunkUVs(int chunkIndex, std::span<Vector2> uvs, int startUVIndex = 0) const;
    /// Nothing for an invalid chunk.
    std::optional<Rect> GetChunkRect(int chunkIndex) const;

private:
    int side() const { return static_cast<int>(splitType) + 1; }
};

/// Without an atlas it disables itself.
class FlareSetup : public Component {
public:
    struct SingleFlareData {
        int chunkIndex = 0;
        float quadWidth = 0;  ///< Half of it, in world units.
        float quadHeight = 0;
        float rotation = 0;  ///< Degrees about the line of sight.
    };
    struct DynamicData {
        Color tint = Color::white;
    };

    /// May change in any frame at no cost.
    DynamicData dynamicData;

    // Each of these leaves the component enabled.
    const Ptr<FlareAtlasTexture>& atlas() const { return atlas_; }
    void SetAtlas(Ptr<FlareAtlasTexture> atlas);
    const std::vector<SingleFlareData>& items() const { return items_; }
    void SetItems(std::vector<SingleFlareData> items);
    void RefreshLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterFlareSetup(TypeRegistry& types);

    Ptr<FlareAtlasTexture> atlas_;
    std::vector<SingleFlareData> items_;
};

/// Tells every renderer of every source. Registering twice, or unregistering a stranger, does nothing.
namespace FlareRegistry {

void RegisterFlare(FlareSetup& setup);
void UnregisterFlare(FlareSetup& setup);
void RegisterRenderer(FlareRenderer& renderer);
void UnregisterRenderer(FlareRenderer& renderer);

}  // namespace FlareRegistry

void RegisterFlareSetup(TypeRegistry& types);

}  // namespace Tav

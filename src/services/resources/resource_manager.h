// Assets by the paths that the reference data gives, which may have backslashes, a "Resources/" folder and an
// extension. What is missing is null; an empty path throws ArgumentNullException.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/resources/resources.h"
#include "services/resources/game_texture.h"

namespace Tav::ResourceManager {

/// Searched in order for sprites that are not found by path. They belong to the engine that runs.
std::vector<Ptr<SpriteAtlas>>& atlases();

std::string FixPathForResourceLoader(std::string_view file);
/// The same, for a path that must not be empty.
std::string RequirePath(std::string_view file);

/// `T` is a class of asset, `SceneNode` for the root of a template, or a component on such a root.
template <class T>
auto LoadAsset(std::string_view file) {
    if constexpr (std::is_same_v<T, SceneNode>) {
        return Resources::LoadTemplate(RequirePath(file));
    } else {
        return Resources::Load<T>(RequirePath(file));
    }
}

/// `LoadSpriteImpl`, remembered for each path until the engine stops; a miss is remembered too.
Ptr<Sprite> LoadSprite(const std::string& file);
/// The sprite at that path, else one of that name in an atlas, else one made from the texture at that path.
Ptr<Sprite> LoadSpriteImpl(const std::string& file);
/// Never null, though its texture may be.
Ptr<IGameTexture> LoadTexture(std::string_view file);

Ptr<Sprite> MakeSpriteFromTexture(const Ptr<Texture2D>& texture);
/// The sprite has no texture unless the container's is a `Texture2D`.
Ptr<Sprite> MakeSpriteFromTexture(const IGameTexture& container);

}  // namespace Tav::ResourceManager

// A named rectangle of a texture. Sprites from the assets are rasterised when they are first loaded and share
// a few large textures, so that neighbours on a screen are drawn together.
#pragma once

#include "engine/graphics/texture.h"

namespace Tav {

class Sprite : public Asset {
public:
    /// Over the whole texture.
    static Ptr<Sprite> Create(Ptr<Texture> texture);
    /// Over `rect`, in pixels of the texture.
    static Ptr<Sprite> Create(Ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                              Vector4 border = {});

    Ptr<Texture> texture;
    Rect rect;                  ///< Pixels of the texture.
    Vector2 size;               ///< As authored, in canvas units; the pixels may be finer or coarser.
    Vector2 pivot{0.5f, 0.5f};  ///< 0..1 across the sprite.
    Vector4 border;             ///< The nine-slice margins left, bottom, right, top, in the units of `size`.

    /// The whole sprite in texture coordinates.
    Rect outerUv() const;
    /// What lies inside the border, in texture coordinates.
    Rect innerUv() const;
    /// The opacity at a point given as 0..1 across the sprite; 1 if the texture cannot be read.
    float AlphaAt(Vector2 point) const;
};

/// Finds the sprites of an asset folder, and of the folders below it, by their bare names.
class SpriteAtlas : public Asset {
public:
    std::string folder;

    /// Null if there is none.
    Ptr<Sprite> GetSprite(std::string_view spriteName) const;
};

}  // namespace Tav

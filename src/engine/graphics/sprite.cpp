/*
 * Makes sprites from textures and answers questions about them: where they lie in texture
 * coordinates, how opaque they are at a point, and which sprite of a folder has a given name.
 */
#include "engine/graphics/sprite.h"

#include "engine/resources/resources.h"

namespace Tav {

Ptr<Sprite> Sprite::Create(Ptr<Texture> texture) {
    // The size has to be read before the texture is moved into the call below.
    const Rect whole = RectInt{0, 0, Require(texture).width(), texture->height()}.ToRect();
    return Create(std::move(texture), whole);
}

Ptr<Sprite> Sprite::Create(Ptr<Texture> texture, Rect rect, Vector2 pivot, Vector4 border) {
    const auto sprite = Make<Sprite>();
    sprite->name = Require(texture).name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->size = rect.size();
    sprite->pivot = pivot;
    sprite->border = border;
    return sprite;
}

Rect Sprite::outerUv() const {
    if (!texture) return {0, 0, 1, 1};
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

Rect Sprite::innerUv() const {
    const Rect outer = outerUv();
    if (size.x <= 0 || size.y <= 0) return outer;
    // Converts units of `size` to texture coordinates. For a sprite 50 units wide whose pixels
    // cover half of the texture, one unit is 0.01, so a left border of 10 moves the edge in by
    // 0.1.
    const Vector2 perUnit(outer.width / size.x, outer.height / size.y);
    return Rect::MinMax(outer.min() + Vector2::Scale(border.xy(), perUnit),
                        outer.max() - Vector2::Scale(border.zw(), perUnit));
}

float Sprite::AlphaAt(Vector2 point) const {
    const auto* readable = As<Texture2D>(texture.get());
    if (!readable) return 1;
    const auto pixelAt = [](float start, float length, float fraction, int limit) {
        // Stopping half a pixel short keeps the far edge on the sprite's last pixel: for a length
        // of 10, a fraction of 1 gives 9.5 and thus pixel 9. The second clamp keeps the result
        // within the texture.
        const float inside = Mathf::Clamp(fraction * length, 0.0f, length - 0.5f);
        return Mathf::Clamp(Mathf::FloorToInt(start + inside), 0, limit - 1);
    };
    return readable
        ->GetPixel(pixelAt(rect.x, rect.width, point.x, readable->width()),
                   pixelAt(rect.y, rect.height, point.y, readable->height()))
        .a;
}

Ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // The slash makes the whole last part of the path match, so "icon" does not find "big_icon".
    const std::string ending = '/' + std::string(spriteName);
    if (Ptr<Sprite> sprite = Resources::Load<Sprite>(folder + ending)) return sprite;
    // A sprite directly in the folder has already won. Otherwise the first listed entry with this
    // ending that loads as a sprite is taken.
    for (const AssetEntry& entry : Resources::List(folder)) {
        if (!entry.path.ends_with(ending)) continue;
        if (Ptr<Sprite> sprite = Resources::Load<Sprite>(entry.path)) return sprite;
    }
    return nullptr;
}

}  // namespace Tav

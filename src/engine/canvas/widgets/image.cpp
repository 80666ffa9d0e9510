/*
 * Builds the quads of pictures and decides where a sprite can be hit. Slice lays a grid of nine
 * cells over the rectangle, and OnPopulateMesh and IsRaycastLocationValid both read it, so that
 * drawing and hit testing share one geometry. A partly filled image is first built whole in a
 * builder of its own and then clipped by half planes into the real one. The setters mark the
 * vertices or the material dirty when a value really changes.
 */
#include "engine/canvas/widgets/image.h"

#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Keeps what lies behind an edge that moves along the growth direction. A fill of 0.25 from left
// to right, over x from 0 to 200, puts the edge at 100 + 200 * (0.25 - 0.5) = 50, and the part up
// to 50 stays.
void AddLinearFill(const VertexBuilder& whole, Rect area, FillDirection direction, float amount,
                   VertexBuilder& builder) {
    // Indexed by the enum's value, so the order must match the first four directions.
    constexpr std::array kGrowth = {Vector2::right, Vector2::left, Vector2::up, Vector2::down};
    const Vector2 growth = At(kGrowth, static_cast<int>(direction));
    const Vector2 edge = area.center() + Vector2::Scale(growth, area.size()) * (amount - 0.5f);
    const HalfPlane limit{-growth, -Vector2::Dot(growth, edge)};
    builder.AddClipped(whole, {&limit, 1});
}

void AddRadialFill(const VertexBuilder& whole, Vector2 centre, bool clockwise, float amount,
                   VertexBuilder& builder) {
    // The side of the ray at that share of a turn toward which the fill grows, or the other one.
    const auto sideOf = [&](float turn, float side) {
        const float angle = turn * 2 * Mathf::PI;
        // The normal is square to a ray that points up at turn 0. Clockwise, the start gives (1,
        // 0), the right half; an end at a quarter turn, with side -1, gives (0, 1), the upper
        // half. Together they leave the upper right quarter.
        const Vector2 normal =
            Vector2(clockwise ? std::cos(angle) : -std::cos(angle), -std::sin(angle)) * side;
        return HalfPlane{normal, Vector2::Dot(normal, centre)};
    };
    // Two half planes enclose at most half a turn.
    for (const float start : {0.0f, 0.5f}) {
        if (amount > start) {
            // A clockwise amount of 0.75 clips twice: the first wedge is the right half, the
            // second the lower left quarter.
            const HalfPlane wedge[] = {sideOf(start, 1), sideOf(std::min(amount, start + 0.5f), -1)};
            builder.AddClipped(whole, wedge);
        }
    }
}

bool HasOpaqueColors(const Graphic& graphic) {
    return graphic.color().a >= 1 && graphic.gradient().top.a >= 1 && graphic.gradient().bottom.a >= 1;
}

}  // namespace

/// The four grid lines of each axis, from the lower left: where they lie, and which share of the sprite they
/// show.
struct Image::Slices {
    std::array<Vector2, 4> places;
    std::array<Vector2, 4> shares;
};

void Image::SetSprite(Ptr<Sprite> sprite) {
    // The slices depend on the sprite as well as the texture does, so the mesh and the material
    // both go stale.
    if (Change(sprite_, sprite)) {
        SetVerticesDirty();
        SetMaterialDirty();
    }
}

void Image::SetFillAmount(float amount) {
    if (Change(fillAmount_, Mathf::Clamp01(amount))) SetVerticesDirty();
}

void Image::SetFillDirection(FillDirection direction) {
    if (Change(fillDirection_, direction)) SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (Change(preserveAspect_, preserve)) SetVerticesDirty();
}

Ptr<Texture> Image::mainTexture() const {
    return sprite_ && sprite_->texture ? sprite_->texture : Graphic::mainTexture();
}

bool Image::isOpaque() const {
    // A sprite may have clear pixels, so opaque colours prove nothing once there is one.
    return !sprite_ && fillAmount_ >= 1 && HasOpaqueColors(*this);
}

Image::Slices Image::Slice() const {
    Rect area = rectTransform().rect();
    // A sprite without a usable size counts as a unit square with no border, which keeps the
    // divisions by `size` away from zero.
    const bool hasSize = sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0;
    const Vector2 size = hasSize ? sprite_->size : Vector2::one;
    const Vector4 border = hasSize ? sprite_->border : Vector4();
    if (hasSize && preserveAspect_ && border == Vector4()) {
        const Vector2 fitted = size * std::min(area.width / size.x, area.height / size.y);
        area = {area.center() - fitted / 2, fitted};
    }

    // Borders that do not fit shrink on both axes alike, so that round corners stay round.
    float scale = borderScale_;
    const Vector2 bothBorders = border.xy() + border.zw();
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        if (bothBorders[axis] > 0) {
            // Borders of 20 and 20 in a width of 30 give a scale of 0.75: each becomes 15, they
            // meet, and the middle column has no width left.
            scale = std::min(scale, area.size()[axis] / bothBorders[axis]);
        }
    }
    const Vector2 perUnit(1 / size.x, 1 / size.y);
    // x and y are the left and lower borders, z and w the right and upper ones. The scale applies
    // to the places alone, so a shrunken border still shows its whole part of the sprite.
    return {{area.min(), area.min() + border.xy() * scale, area.max() - border.zw() * scale, area.max()},
            {Vector2::zero, Vector2::Scale(border.xy(), perUnit),
             Vector2::one - Vector2::Scale(border.zw(), perUnit), Vector2::one}};
}

void Image::OnPopulateMesh(VertexBuilder& builder) {
    // Written this way round so that NaN draws nothing either; reflection binds the field itself,
    // without the clamp of SetFillAmount.
    if (!(fillAmount_ > 0)) {
        return;
    }
    VertexBuilder whole;
    // A full picture goes straight into the result. `whole` then stays empty, and the clipping at
    // the end has nothing to add.
    VertexBuilder& target = fillAmount_ < 1 ? whole : builder;
    const auto [places, shares] = Slice();
    const Rect uv = sprite_ && sprite_->texture ? sprite_->outerUv() : Rect(0, 0, 1, 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cellOf = [&](const std::array<Vector2, 4>& lines) {
                return Rect::MinMax({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            // Without a border the outer rows and columns have no size, and a single quad remains.
            if (const Rect cell = cellOf(places); cell.width > 0 && cell.height > 0) {
                const Rect share = cellOf(shares);
                const Vector2 corner = uv.min() + Vector2::Scale(share.min(), uv.size());
                target.AddQuad(cell, {corner, Vector2::Scale(share.size(), uv.size())}, color());
            }
        }
    }

    const Rect area = Rect::MinMax(places.front(), places.back());
    if (fillDirection_ >= FillDirection::Clockwise) {
        AddRadialFill(whole, area.center(), fillDirection_ == FillDirection::Clockwise, fillAmount_, builder);
    } else {
        AddLinearFill(whole, area, fillDirection_, fillAmount_, builder);
    }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* /*eventCamera*/) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite_) {
        return true;
    }
    const Vector2 point = rectTransform().ScreenToLocalPoint(screenPoint);
    const auto [places, shares] = Slice();
    if (!Rect::MinMax(places.front(), places.back()).Contains(point)) {
        return false;
    }
    Vector2 share;
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        // Counts the inner grid lines that the point has reached. With lines at 0, 20, 180 and 200
        // showing shares 0, 0.2, 0.8 and 1, a point at 190 is halfway through slice 2 and reads
        // the sprite at 0.9.
        const int slice = (point[axis] >= places[1][axis]) + (point[axis] >= places[2][axis]);
        const float within = Mathf::InverseLerp(places[slice][axis], places[slice + 1][axis], point[axis]);
        share[axis] = Mathf::Lerp(shares[slice][axis], shares[slice + 1][axis], within);
    }
    return sprite_->AlphaAt(share) >= alphaHitTestMinimumThreshold;
}

void RawImage::SetTexture(Ptr<Texture> texture) {
    // The quad does not depend on the texture, so the mesh stays valid.
    if (Change(texture_, texture)) SetMaterialDirty();
}

void RawImage::SetUvRect(Rect uvRect) {
    if (Change(uvRect_, uvRect)) SetVerticesDirty();
}

Ptr<Texture> RawImage::mainTexture() const {
    return texture_ ? texture_ : Graphic::mainTexture();
}

void RawImage::OnPopulateMesh(VertexBuilder& builder) {
    builder.AddQuad(rectTransform().rect(), uvRect_, color());
}

bool BackdropBlur::isOpaque() const {
    return HasOpaqueColors(*this);
}

void RegisterImages(TypeRegistry& types) {
    types.Enum<FillDirection>("FillDirection", {{"LeftToRight", FillDirection::LeftToRight},
                                                {"RightToLeft", FillDirection::RightToLeft},
                                                {"BottomToTop", FillDirection::BottomToTop},
                                                {"TopToBottom", FillDirection::TopToBottom},
                                                {"Clockwise", FillDirection::Clockwise},
                                                {"CounterClockwise", FillDirection::CounterClockwise}});
    types.Class<Image, Graphic>("Image")
        .Member<&Image::sprite_>("sprite")
        .Member<&Image::fillAmount_>("fillAmount")
        .Member<&Image::fillDirection_>("fillDirection")
        .Member<&Image::borderScale_>("borderScale")
        .Member<&Image::preserveAspect_>("preserveAspect")
        .Member<&Image::alphaHitTestMinimumThreshold>("alphaHitTestMinimumThreshold");
    types.Class<RawImage, Graphic>("RawImage")
        .Member<&RawImage::texture_>("texture")
        .Member<&RawImage::uvRect_>("uvRect");
    types.Class<BackdropBlur, Graphic>("BackdropBlur");
}

}  // namespace Tav

// The graphics that show pictures.
#pragma once

#include "engine/canvas/graphic.h"

namespace Tav {

class Sprite;

/// The order is that of the screen's axes: the first two are horizontal.
enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise };

/// A sprite stretched over the rectangle, nine-sliced if it has a border. Without one it is a plain colour.
class Image : public Graphic {
public:
    /// The pointer hits only where the sprite is at least this opaque.
    float alphaHitTestMinimumThreshold = 0;

    const Ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(Ptr<Sprite> sprite);
    /// How much of the picture shows, 0 to 1. A radial fill starts at the top.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction);
    /// Whether a sprite without a border keeps its shape, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    Ptr<Texture> mainTexture() const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexBuilder& builder) override;
    bool isOpaque() const override;

private:
    friend void RegisterImages(TypeRegistry& types);
    struct Slices;

    Slices Slice() const;

    Ptr<Sprite> sprite_;
    float fillAmount_ = 1;
    FillDirection fillDirection_ = FillDirection::LeftToRight;
    float borderScale_ = 1;
    bool preserveAspect_ = false;
};

/// A part of any texture, a render texture included.
class RawImage : public Graphic {
public:
    const Ptr<Texture>& texture() const { return texture_; }
    void SetTexture(Ptr<Texture> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(Rect uvRect);

    Ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexBuilder& builder) override;

private:
    friend void RegisterImages(TypeRegistry& types);

    Ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

/// Shows whatever was drawn before it, blurred and multiplied by its colour. Its alpha fades the blur in.
class BackdropBlur final : public Graphic {
protected:
    bool isOpaque() const override;
};

void RegisterImages(TypeRegistry& types);

}  // namespace Tav

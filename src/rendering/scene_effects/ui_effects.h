// Small components for screens: effects through materials, layout that follows the screen's shape, and
// followers.
#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/graphics/material.h"
#include "runtime/base/disposable.h"

namespace Tav {

class Graphic;
class Image;
class Slider;
class TypeRegistry;

/// Drains the colour from some graphics: from rich labels through their colour, from others through a
/// material.
class UISaturateGroup : public Component {
public:
    std::vector<Handle<Graphic>> graphics;
    float Saturate = 1;  ///< A change of a hundredth or less is not shown.
    Ptr<Material> material;

    void SetSaturateValue(float value) { Saturate = value; }

private:
    void OnAwake() override;
    void OnUpdate() override;

    float shown_ = -1;
    Ptr<Material> working_;
    std::vector<std::pair<Handle<Graphic>, Color>> labels_;  ///< With their own colours.
};

/// Sets a group's saturation when it is enabled and disabled.
class UISaturateGroupControl : public Component {
public:
    Handle<UISaturateGroup> targetSaturateGroup;
    float onEnableSaturateValue = 1;
    float onDisableSaturateValue = 0;

private:
    void OnEnable() override { targetSaturateGroup->Saturate = onEnableSaturateValue; }
    void OnDisable() override;
};

/// Sweeps a glare across the graphics beside it, enabled or not.
class UIGlareEffect : public Component {
public:
    Ptr<Material> materialGlare;
    float speed = 1;

private:
    void OnAwake() override;
    void OnDestroy() override { sweeping_ = nullptr; }

    Disposable sweeping_;
};

/// Blends between two values as the screen's width over its height goes from one ratio to another.
class AspectRatioFollower : public Component {
public:
    float minAspectRatio = 0;
    float maxAspectRatio = 0;

protected:
    /// From 0 to 1.
    float blend() const;
};

/// Sets the padding of the horizontal layout group beside it.
class AspectRatioHorizontalLayout : public AspectRatioFollower {
public:
    float MinPaddingLeft = 0;
    float MinPaddingRight = 0;
    float MinPaddingTop = 0;
    float MinPaddingBottom = 0;
    float MaxPaddingLeft = 0;
    float MaxPaddingRight = 0;
    float MaxPaddingTop = 0;
    float MaxPaddingBottom = 0;

private:
    void OnUpdate() override;
};

class AspectRatioRectTransformMove : public AspectRatioFollower {
public:
    Vector2 minPosition;
    Vector2 maxPosition;

private:
    void OnUpdate() override;
};

class AspectRatioRectTransformScaler : public AspectRatioFollower {
public:
    Vector2 minScale;
    Vector2 maxScale;

private:
    void OnUpdate() override;
};

/// Gives one rectangle the width or height of another.
class UISizeRectMirror : public Component {
public:
    Handle<RectTransform> srcSize;
    Handle<RectTransform> dstSize;
    bool width = false;
    bool height = false;

private:
    void OnUpdate() override;
};

/// Has one slider chase another, faster and faster.
class SliderFollow : public Component {
public:
    Handle<Slider> observable;
    Handle<Slider> observer;
    float speed = 0;
    float velocity = 0;  ///< The part of the gap that is closed in a frame.

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Tints images that each have a colour of their own, whenever `color` changes.
class ColorGroup : public Component {
public:
    struct ImageColor {
        Handle<Image> image;
        Color color;
    };

    std::vector<ImageColor> images;
    Color color;

private:
    void OnUpdate() override;

    Color applied_;
};

/// Lets the image beside it be clicked only where it is this opaque.
class ButtonClickMask : public Component {
public:
    float alphaThreshold = 1;

private:
    void OnStart() override;
};

void RegisterUIEffects(TypeRegistry& types);

}  // namespace Tav

// What bindings need of components that live in the widgets layer.
#pragma once

#include "runtime/base/object.h"
#include "runtime/math/vector.h"

namespace Tav {

class Sprite;

/// Moves the scroll view beside it. Where a scroll view has none, its bindings add the component that is
/// registered as `DefaultClassName`, even to an inactive node.
class ISmoothScroller {
public:
    static constexpr const char* DefaultClassName = "SmoothScrollTo";

    virtual ~ISmoothScroller() = default;

    /// To a normalised position, replacing a move in progress.
    virtual void MoveTo(Vector2 targetPos) = 0;
    virtual void DisableScroll() = 0;
    virtual void EnableScroll() = 0;
};

/// Draws the particle system beside it on a canvas.
class ICanvasParticles {
public:
    virtual ~ICanvasParticles() = default;

    virtual void SetSprite(Ptr<Sprite> sprite) = 0;
};

}  // namespace Tav

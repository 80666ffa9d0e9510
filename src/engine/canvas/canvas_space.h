// The flat geometry of a canvas. Maps are composed from local poses and never from world matrices, so they
// stay exactly the same when a camera carries the canvas about.
#pragma once

#include "runtime/math/rect.h"

namespace Tav {

class Canvas;
class SceneNode;
class Transform;

/// p becomes xAxis * p.x + yAxis * p.y + origin.
struct Affine2 {
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 origin;

    /// From a node's local space to its parent's, seen from the front.
    static Affine2 OfLocalPose(const Transform& transform);
    static Affine2 ScaleAbout(Vector2 centre, float scale);

    bool operator==(const Affine2&) const = default;
    /// Applies `inner` first.
    Affine2 operator*(const Affine2& inner) const {
        return {MapVector(inner.xAxis), MapVector(inner.yAxis), MapPoint(inner.origin)};
    }

    Vector2 MapVector(Vector2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Vector2 MapPoint(Vector2 point) const { return MapVector(point) + origin; }
    /// The upright box around the image of `rect`.
    Rect MapRect(Rect rect) const;

    float determinant() const { return xAxis.x * yAxis.y - yAxis.x * xAxis.y; }
    /// Zero if the map flattens the plane.
    Vector2 UnmapVector(Vector2 vector) const;
    Vector2 UnmapPoint(Vector2 point) const { return UnmapVector(point - origin); }
};

/// In pixels.
Rect WholeScreen();
/// The outermost canvas on or above the node, or null.
Canvas* FindRootCanvas(const SceneNode& node);
Affine2 RootToScreen(const Canvas& root);
/// A null `ancestor` stands for the world.
Affine2 LocalToAncestor(const SceneNode& node, const SceneNode* ancestor);
/// For a node on no canvas the world stands for the screen.
Affine2 LocalToScreen(const SceneNode& node);

}  // namespace Tav

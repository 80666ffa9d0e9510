/*
 * Computes the flat maps that carry points from a node to its ancestors and on to the screen.
 * `LocalToScreen` finds the outermost canvas, composes the local poses below it, and puts
 * `RootToScreen` in place of that canvas's own pose.
 */
#include "engine/canvas/canvas_space.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_roles.h"
#include "engine/system/screen.h"

namespace Tav {

Affine2 Affine2::OfLocalPose(const Transform& transform) {
    const Quaternion& q = transform.localRotation();
    // These are the first two columns of the rotation matrix with z dropped. A quarter turn about
    // z, with q.z and q.w about 0.707, gives right (0, 1) and up (-1, 0).
    const Vector2 right(1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.z * q.w));
    const Vector2 up(2 * (q.x * q.y - q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z));
    return {right * transform.localScale().x, up * transform.localScale().y, transform.localPosition().xy()};
}

Affine2 Affine2::ScaleAbout(Vector2 centre, float scale) {
    // This origin keeps `centre` fixed: scaling by 2 about (10, 0) gives the origin (-10, 0), and
    // 10 * 2 - 10 is 10 again.
    return {{scale, 0}, {0, scale}, centre * (1 - scale)};
}

Rect Affine2::MapRect(Rect rect) const {
    const Vector2 across = xAxis * rect.width;
    const Vector2 along = yAxis * rect.height;
    // Adding absolute extents yields the upright box: a 4 by 2 rectangle after a quarter turn
    // becomes 2 by 4.
    const Vector2 size(std::abs(across.x) + std::abs(along.x), std::abs(across.y) + std::abs(along.y));
    return {MapPoint(rect.center()) - size / 2, size};
}

Vector2 Affine2::UnmapVector(Vector2 vector) const {
    const float area = determinant();
    if (area == 0) {
        return {};
    }
    return Vector2(vector.x * yAxis.y - vector.y * yAxis.x, vector.y * xAxis.x - vector.x * xAxis.y) / area;
}

Rect WholeScreen() {
    return RectInt{0, 0, Screen::width(), Screen::height()}.ToRect();
}

Canvas* FindRootCanvas(const SceneNode& node) {
    Canvas* outermost = nullptr;
    for (const SceneNode* above = &node; above; above = above->parent()) {
        if (const RectTransform* rect = RectTransform::Of(*above); rect && rect->roles().canvas) {
            // The walk goes on to the top, so the last canvas met replaces any nested one.
            outermost = rect->roles().canvas;
        }
    }
    return outermost;
}

Affine2 RootToScreen(const Canvas& root) {
    const float scale = root.scaleFactor();
    // The origin is the middle of the screen because `Canvas::FitToScreen` centres the root's
    // pivot.
    return {{scale, 0}, {0, scale}, WholeScreen().center()};
}

Affine2 LocalToAncestor(const SceneNode& node, const SceneNode* ancestor) {
    Affine2 map;
    for (const SceneNode* step = &node; step && step != ancestor; step = step->parent()) {
        // The parent's pose goes on the left, since the product applies its right side first.
        map = Affine2::OfLocalPose(step->transform()) * map;
    }
    return map;
}

Affine2 LocalToScreen(const SceneNode& node) {
    const Canvas* root = FindRootCanvas(node);
    return root ? RootToScreen(*root) * LocalToAncestor(node, &root->sceneNode())
                : LocalToAncestor(node, nullptr);
}

}  // namespace Tav

/*
 * Turns a world box and the direction of a light into the view and projection of a shadow camera.
 * Both fits move the box's eight corners into the light's view, take their bounds and scale these
 * to the cube from -1 to 1. The perspective fit first cuts the box to the bounds of the viewer's
 * frustum, and puts a warp between view and scaling. Where no warp is possible it hands over to
 * the orthographic fit.
 */
#include "rendering/shadows/shadow_map_fitting.h"

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"

namespace Tav {
namespace {

/// A flatter box is taken to be this thick, so that no scale becomes infinite.
constexpr float kMinimumExtent = 1e-3f;
/// Below this sine the light counts as running along the view, which leaves no direction to warp in.
constexpr float kParallelSine = 1e-2f;

}  // namespace

namespace OrthographicShadowMap {

void BoundsBox::Encapsulate(Vector3 point) {
    min = Vector3::Min(min, point);
    max = Vector3::Max(max, point);
}

void BoundsBox::Encapsulate(const Bounds& bounds) {
    min = Vector3::Min(min, bounds.min());
    max = Vector3::Max(max, bounds.max());
}

BoundsPoints::BoundsPoints(const BoundsBox& box) {
    const auto& [low, high] = box;
    points = {{{low.x, low.y, low.z},
               {low.x, low.y, high.z},
               {low.x, high.y, high.z},
               {low.x, high.y, low.z},
               {high.x, low.y, low.z},
               {high.x, low.y, high.z},
               {high.x, high.y, high.z},
               {high.x, high.y, low.z}}};
}

BoundsPoints BoundsPoints::unit() {
    return BoundsPoints({-Vector3::one, Vector3::one});
}

BoundsPoints BoundsPoints::Transform3x4(const Matrix4x4& matrix) const {
    BoundsPoints result = *this;
    for (Vector3& point : result.points) point = matrix.MultiplyPoint3x4(point);
    return result;
}

BoundsPoints BoundsPoints::Transform(const Matrix4x4& matrix) const {
    BoundsPoints result = *this;
    for (Vector3& point : result.points) point = matrix.MultiplyPoint(point);
    return result;
}

BoundsBox BoundsPoints::ToAABB() const {
    BoundsBox box{points[0], points[0]};
    for (const Vector3& point : points) box.Encapsulate(point);
    return box;
}

// Scales each axis by 2 / size and moves its middle to 0. For 2 to 6 the scale is 0.5 and the
// offset -2, so 2 lands on -1 and 6 on 1.
Matrix4x4 CreateOrthoMatrix(const BoundsBox& box) {
    Matrix4x4 matrix;
    for (int axis = 0; axis < 3; ++axis) {
        const float size = std::max(box.max[axis] - box.min[axis], kMinimumExtent);
        matrix[axis][axis] = 2 / size;
        matrix[axis][3] = -(box.max[axis] + box.min[axis]) / size;
    }
    return matrix;
}

void UpdateShadowCamera(const Transform& shadowLightTransform, Camera& shadowCamera,
                        const BoundsBox& worldBoundsBox) {
    // The translation cancels the light's own position: the box's centre becomes the origin of the
    // view, wherever the light stands.
    const Vector3 center = (worldBoundsBox.min + worldBoundsBox.max) / 2;
    const Matrix4x4 view = shadowLightTransform.worldToLocalMatrix() *
                           Matrix4x4::Translate(shadowLightTransform.position() - center);
    shadowCamera.customProjection =
        CreateOrthoMatrix(BoundsPoints(worldBoundsBox).Transform3x4(view).ToAABB());
    shadowCamera.customWorldToCamera = view;
}

}  // namespace OrthographicShadowMap

namespace LightSpacePerspectiveShadowMap {
namespace {

using OrthographicShadowMap::BoundsPoints;

// Boxes that only touch count as apart, while a flat box strictly inside the other overlaps it.
bool Overlap(const BoundsBox& a, const BoundsBox& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] <= b.min[axis] || a.min[axis] >= b.max[axis]) return false;
    }
    return true;
}

// `up` and `toLight` must be perpendicular unit vectors, or the view would skew or scale the box.
Matrix4x4 LightView(Vector3 origin, Vector3 up, Vector3 toLight) {
    const Vector3 axes[] = {Vector3::Cross(toLight, up), up, -toLight};
    Matrix4x4 view;
    for (int row = 0; row < 3; ++row) view.SetRow(row, Vector4(axes[row], -Vector3::Dot(axes[row], origin)));
    return view;
}

/// A perspective along +y.
Matrix4x4 Warp(float near, float far) {
    // Takes y from near..far to -1..1 and divides x and z by y too. With near 1 and far 3, y = 2
    // lands on 0.5, so the nearer half gets three quarters of the map.
    Matrix4x4 warp;
    warp.SetRow(1, {0, (far + near) / (far - near), 0, -2 * far * near / (far - near)});
    warp.SetRow(3, {0, 1, 0, 0});
    return warp;
}

}  // namespace

void UpdateShadowCamera(const Camera& viewCamera, const Transform& shadowLightTransform, Camera& shadowCamera,
                        BoundsBox& worldBoundsBox) {
    const Matrix4x4 clipToWorld =
        (viewCamera.projectionMatrix() * viewCamera.worldToCameraMatrix()).inverse();
    const BoundsBox frustum = BoundsPoints::unit().Transform(clipToWorld).ToAABB();
    if (!Overlap(worldBoundsBox, frustum)) {
        return OrthographicShadowMap::UpdateShadowCamera(shadowLightTransform, shadowCamera, worldBoundsBox);
    }
    worldBoundsBox = {Vector3::Max(worldBoundsBox.min, frustum.min),
                      Vector3::Min(worldBoundsBox.max, frustum.max)};

    const Matrix4x4 viewToWorld = viewCamera.cameraToWorldMatrix();
    const Vector3 eye = viewToWorld.translation();
    const Vector3 viewDirection = viewToWorld.MultiplyVector(Vector3::back);
    const Vector3 toLight = -shadowLightTransform.forward();
    const Vector3 across = Vector3::Cross(toLight, viewDirection);
    const float sine = across.magnitude();
    if (sine < kParallelSine) {
        return OrthographicShadowMap::UpdateShadowCamera(shadowLightTransform, shadowCamera, worldBoundsBox);
    }
    // The part of the view direction that is perpendicular to the light, so the warp's +y leads
    // away from the viewer.
    const Vector3 up = Vector3::Cross(across, toLight).normalized();

    const BoundsPoints corners(worldBoundsBox);
    const BoundsBox body = corners.Transform3x4(LightView(eye, up, toLight)).ToAABB();
    const float depth = std::max(body.max.y - body.min.y, kMinimumExtent);
    const float viewNear = std::max(viewCamera.nearClipPlane, 1.0f);
    const float zNear = viewNear / sine;
    const float zFar = zNear + depth * sine;
    // Distance from the warp's origin to its near plane; a larger one warps less. With sine 1,
    // viewNear 1 and depth 8, zFar is 9 and near 1 + 3 = 4. A smaller sine pushes it out, fading
    // towards an even map.
    const float near = (zNear + std::sqrt(zNear * zFar)) / sine;

    // At a near of 40000 a depth of 0.001 is lost in rounding; the next float keeps far - near
    // from being 0.
    const Matrix4x4 warp = Warp(near, std::max(near + depth, std::nextafter(near, Mathf::Infinity)));
    // Moves the origin back behind the eye, so that the near plane lies viewNear in front of it.
    const Matrix4x4 view = LightView(eye + up * (viewNear - near), up, toLight);
    // The refit leaves w alone, so applying it before the division gives the same result as after
    // it.
    shadowCamera.customProjection = RefitToUnitCube(corners.Transform(warp * view).ToAABB()) * warp;
    shadowCamera.customWorldToCamera = view;
}

}  // namespace LightSpacePerspectiveShadowMap
}  // namespace Tav

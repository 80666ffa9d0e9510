// Sets the matrices of a shadow camera so that a box of the world fills its map. The view space has the
// light's own axes, with +z along its rays. The matrices are finite even for a flat box.
#pragma once

#include <array>

#include "runtime/math/bounds.h"

namespace Tav {

class Camera;
class Transform;

namespace OrthographicShadowMap {

struct BoundsBox {
    Vector3 min;
    Vector3 max;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
};

/// The eight corners of a box.
struct BoundsPoints {
    std::array<Vector3, 8> points;

    explicit BoundsPoints(const BoundsBox& box);
    /// From (-1, -1, -1) to (1, 1, 1).
    static BoundsPoints unit();

    BoundsPoints Transform3x4(const Matrix4x4& matrix) const;
    /// With the division by w.
    BoundsPoints Transform(const Matrix4x4& matrix) const;
    BoundsBox ToAABB() const;
};

/// Maps the box onto the cube from -1 to 1.
Matrix4x4 CreateOrthoMatrix(const BoundsBox& box);
void UpdateShadowCamera(const Transform& shadowLightTransform, Camera& shadowCamera,
                        const BoundsBox& worldBoundsBox);

}  // namespace OrthographicShadowMap

/// Warps the light's view so that what is near the viewer gets more texels.
namespace LightSpacePerspectiveShadowMap {

using OrthographicShadowMap::BoundsBox;

inline Matrix4x4 RefitToUnitCube(const BoundsBox& box) {
    return OrthographicShadowMap::CreateOrthoMatrix(box);
}
/// Clips the box to the view's. Fits orthographically if the two are apart, or the light runs along the view.
void UpdateShadowCamera(const Camera& viewCamera, const Transform& shadowLightTransform, Camera& shadowCamera,
                        BoundsBox& worldBoundsBox);

}  // namespace LightSpacePerspectiveShadowMap
}  // namespace Tav

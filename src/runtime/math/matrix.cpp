/*
 * Implements matrix products, inversion and the builders for transforms and projections.
 * Translation, rotation and scale each go through `TRS` with neutral values for the rest, and
 * `Perspective` derives a symmetric window for `Frustum`. Points reach clip space through the
 * four-component product, after which `MultiplyPoint` divides by w.
 */
#include "runtime/math/matrix.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Tav {

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            product.m[row][column] = m[row][0] * other.m[0][column] + m[row][1] * other.m[1][column] +
                                     m[row][2] * other.m[2][column] + m[row][3] * other.m[3][column];
        }
    }
    return product;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {Vector4::Dot(GetRow(0), v), Vector4::Dot(GetRow(1), v), Vector4::Dot(GetRow(2), v),
            Vector4::Dot(GetRow(3), v)};
}

void Matrix4x4::SetRow(int row, Vector4 values) {
    for (int column = 0; column < 4; ++column) m[row][column] = values[column];
}

void Matrix4x4::SetColumn(int column, Vector4 values) {
    for (int row = 0; row < 4; ++row) m[row][column] = values[row];
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 projected = *this * Vector4(point, 1);
    return projected.xyz() / projected.w;
}

Matrix4x4 Matrix4x4::inverse() const {
    // In doubles: projections with a far plane thousands of times the near one lose too much in floats.
    glm::dmat4 wide;
    // GLM indexes by column first, so this loads the transpose. The inverse of a transpose is the
    // transpose of the inverse, so copying back with the same indices restores the layout.
    for (int i = 0; i < 16; ++i) wide[i / 4][i % 4] = m[i / 4][i % 4];
    // Only an exact zero counts as singular; nearly singular matrices are still inverted.
    if (glm::determinant(wide) == 0) return zero;
    wide = glm::inverse(wide);
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.m[i / 4][i % 4] = static_cast<float>(wide[i / 4][i % 4]);
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) result.SetRow(i, GetColumn(i));
    return result;
}

bool Matrix4x4::mirrors() const {
    // The triple product of the rows is the block's determinant. One negative scale makes it
    // negative, two cancel out, and a flattened shape gives 0, which is not mirrored.
    return Vector3::Dot(Vector3::Cross(GetRow(0).xyz(), GetRow(1).xyz()), GetRow(2).xyz()) < 0;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    // These terms hold for a unit quaternion only. A quarter turn about z has z = w = 0.707, so zz
    // and wz are 1 and the first column becomes (0, 1, 0).
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    // Each scale factor multiplies a whole column, which is what makes scaling act before the
    // rotation.
    return {{{(1 - yy - zz) * scale.x, (xy - wz) * scale.y, (xz + wy) * scale.z, position.x},
             {(xy + wz) * scale.x, (1 - xx - zz) * scale.y, (yz - wx) * scale.z, position.y},
             {(xz - wy) * scale.x, (yz + wx) * scale.y, (1 - xx - yy) * scale.z, position.z},
             {0, 0, 0, 1}}};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::identity, Vector3::one);
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero, rotation, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::zero, Quaternion::identity, scale);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    // With left 0 and right 10, x is multiplied by 0.2 and lowered by 1, taking 0 to -1 and 10 to
    // 1. Opposite bounds must differ, or this divides by zero.
    return {{{2 / (right - left), 0, 0, -(right + left) / (right - left)},
             {0, 2 / (top - bottom), 0, -(top + bottom) / (top - bottom)},
             {0, 0, -2 / (far - near), -(far + near) / (far - near)},
             {0, 0, 0, 1}}};
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float near, float far) {
    // The last row makes w equal -z, so the later divide shrinks distant things. With near 1 and
    // far 3, z = -1 gives -1 / 1 and z = -3 gives 3 / 3.
    return {{{2 * near / (right - left), 0, (right + left) / (right - left), 0},
             {0, 2 * near / (top - bottom), (top + bottom) / (top - bottom), 0},
             {0, 0, -(far + near) / (far - near), -2 * far * near / (far - near)},
             {0, 0, -1, 0}}};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float near, float far) {
    // Half the angle spans from the axis to the top edge: 90 degrees at near 1 gives a top of 1.
    const float top = near * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    return Frustum(-top * aspect, top * aspect, -top, top, near, far);
}

}  // namespace Tav

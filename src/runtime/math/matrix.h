// A 4x4 matrix for column vectors, addressed m[row][column]: `a * b` applies b first, and the translation is
// the last column. Projections take a view space that looks down -z to clip depths of -1..1.
#pragma once

#include "runtime/math/quaternion.h"
#include "runtime/math/vector.h"

namespace Tav {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const Matrix4x4 identity, zero;

    constexpr float* operator[](int row) { return m[row]; }
    constexpr const float* operator[](int row) const { return m[row]; }

    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
    Matrix4x4 operator*(const Matrix4x4& other) const;
    Vector4 operator*(Vector4 v) const;

    constexpr Vector4 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
    constexpr Vector4 GetColumn(int column) const {
        return {m[0][column], m[1][column], m[2][column], m[3][column]};
    }
    void SetRow(int row, Vector4 values);
    void SetColumn(int column, Vector4 values);

    /// With the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// For affine matrices: no divide.
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const { return MultiplyVector(point) + translation(); }
    /// Ignores the translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {Vector3::Dot(GetRow(0).xyz(), v), Vector3::Dot(GetRow(1).xyz(), v),
                Vector3::Dot(GetRow(2).xyz(), v)};
    }

    constexpr Vector3 translation() const { return GetColumn(3).xyz(); }
    /// The zero matrix when there is no inverse.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    /// Whether the upper 3x3 block turns a shape into its mirror image.
    bool mirrors() const;

    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float near, float far);
    /// `fieldOfView` is vertical, in degrees; `aspect` is width over height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float near, float far);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{{0}, {0}, {0}, {0}}};

}  // namespace Tav

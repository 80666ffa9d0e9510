// Vector and matrix routines that write their result into their first argument, which may also be an input.
#pragma once

#include "engine/graphics/camera.h"

namespace Tav::MATH {

inline constexpr float EPSILON = 0.00001f;

// For vectors of two, three or four components.
template <class Vector>
void DOT(float& result, Vector lhs, Vector rhs) {
    result = Vector::Dot(lhs, rhs);
}
/// Zero if it is no longer than `EPSILON`.
template <class Vector>
void NORMALIZE(Vector& result, Vector rhs) {
    result = rhs.normalized();
}
template <class Vector>
void ADD(Vector& result, Vector lhs, Vector rhs) {
    result = lhs + rhs;
}
template <class Vector>
void SUB(Vector& result, Vector lhs, Vector rhs) {
    result = lhs - rhs;
}
/// A vector times a number, or a matrix times a matrix or a `Vector4`.
template <class Result, class Left, class Right>
void MUL(Result& result, const Left& lhs, const Right& rhs) {
    result = lhs * rhs;
}

inline void CROSS(Vector3& result, Vector3 lhs, Vector3 rhs) {
    result = Vector3::Cross(lhs, rhs);
}
/// With the division by w.
inline void MUL_POINT(Vector3& result, const Matrix4x4& matrix, Vector3 point) {
    result = matrix.MultiplyPoint(point);
}
inline void MUL_POINT_3x4(Vector3& result, const Matrix4x4& matrix, Vector3 point) {
    result = matrix.MultiplyPoint3x4(point);
}
inline void MUL_VECTOR(Vector3& result, const Matrix4x4& matrix, Vector3 vector) {
    result = matrix.MultiplyVector(vector);
}

/// The bottom rows are taken to be (0, 0, 0, 1).
inline void MUL_3x4(Matrix4x4& result, Matrix4x4 lhs, Matrix4x4 rhs) {
    lhs.SetRow(3, {0, 0, 0, 1});
    rhs.SetRow(3, {0, 0, 0, 1});
    result = lhs * rhs;
}

inline void XTR(Vector3& translation, const Matrix4x4& matrix) {
    translation = matrix.translation();
}

/// Of a matrix without scale, for less than half a turn.
inline void XTR(Quaternion& rotation, const Matrix4x4& m) {
    const float w = std::sqrt(1 + m[0][0] + m[1][1] + m[2][2]) / 2;
    rotation = {(m[2][1] - m[1][2]) / (4 * w), (m[0][2] - m[2][0]) / (4 * w), (m[1][0] - m[0][1]) / (4 * w),
                w};
}

inline void TRS(Matrix4x4& result, Vector3 translation, Quaternion rotation) {
    result = Matrix4x4::TRS(translation, rotation, Vector3::one);
}

inline void NDC_TO_WORLD(Matrix4x4& result, const Camera& camera) {
    result = camera.cameraToWorldMatrix() * camera.projectionMatrix().inverse();
}

}  // namespace Tav::MATH

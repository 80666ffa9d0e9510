// Component copies between the simulation's value types and those of the engine. They are explicit because
// the two families round differently, and one expression must never mix them by accident.
#pragma once

#include "foundation/math/uquaternion.h"
#include "foundation/math/uvector3.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector.h"

namespace Tav {

inline Vector2 ToEngine(UVector2 v) {
    return {v.x, v.y};
}
inline Vector3 ToEngine(UVector3 v) {
    return {v.x, v.y, v.z};
}
inline Quaternion ToEngine(UQuaternion q) {
    return {q.x, q.y, q.z, q.w};
}

inline UVector2 ToEngineLess(Vector2 v) {
    return {v.x, v.y};
}
inline UVector3 ToEngineLess(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline UQuaternion ToEngineLess(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace Tav

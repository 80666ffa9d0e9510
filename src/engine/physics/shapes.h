// The geometry behind colliders. Touching counts as overlapping.
#pragma once

#include "engine/physics/collider.h"

namespace Tav {

Bounds BoundsOf(const ColliderShape& shape);
bool Overlap(const ColliderShape& a, const ColliderShape& b);
/// Where a ray from outside enters the shape. The hit names no collider.
std::optional<RaycastHit> CastRay(const ColliderShape& shape, const Ray& ray, float maxDistance);

}  // namespace Tav

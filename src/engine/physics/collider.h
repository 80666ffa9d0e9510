// Shapes that can be asked what they touch. Nothing is pushed or falls: the game moves everything itself.
#pragma once

#include <optional>
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "runtime/math/bounds.h"
#include "runtime/math/quaternion.h"

namespace Tav {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// A box or a sphere in world space.
struct ColliderShape {
    Vector3 center;
    Vector3 halfExtents;  ///< Of a sphere, each is its radius.
    Quaternion rotation{0, 0, 0, 1};
    bool isSphere = false;
};

class Collider : public Component {
public:
    Vector3 center{0, 0, 0};  ///< In the node's space.
    bool isTrigger = false;

    virtual ColliderShape worldShape() const = 0;
    /// The axis-aligned box around the shape, in world space.
    Bounds bounds() const;
    /// Where the ray enters this shape. A ray that starts inside hits nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    ColliderShape worldShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< Scaled by the node's largest scale.

    ColliderShape worldShape() const override;
};

/// For components on the node of either collider, when two colliders overlap and at least one is a trigger.
/// Messages are sent once a frame, before the update: enter in the first frame, stay in each later one. A
/// pair ends without an exit message when one of the two is disabled or destroyed.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// Queries over the enabled colliders of active nodes.
namespace Physics {

/// The nearest hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                  LayerMask layers = LayerMask::Everything(), bool includeTriggers = true);

/// Writes the colliders that touch the box into `results`, as many as fit, and returns their number.
int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
               std::span<Collider*> results, LayerMask layers = LayerMask::Everything(),
               bool includeTriggers = true);

}  // namespace Physics
}  // namespace Tav

/*
 * Keeps a node's pose as local position, rotation and scale, and derives the world matrix and
 * rotation from them on demand. A changed local value marks the transform and its descendants
 * stale, and the next world read recomputes it after its ancestors. World setters convert their
 * argument through the parent and end in the local setters, so change checks, hooks and staleness
 * are handled there.
 */
#include "engine/scene/transform.h"

namespace Tav {

Transform* Transform::parent() const {
    SceneNode* parentNode = node_ ? node_->parent() : nullptr;
    return parentNode ? &parentNode->transform() : nullptr;
}

void Transform::Invalidate() {
    // Descendants of a stale transform are stale already, so the walk can stop: ten moves with no
    // world read in between visit the subtree once.
    if (isStale_) {
        return;
    }
    isStale_ = true;
    OnWorldPoseInvalidated();
    if (node_) {
        for (SceneNode* child : node_->children()) {
            child->transform().Invalidate();
        }
    }
}

void Transform::Refresh() const {
    localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    worldRotation_ = localRotation_;
    if (const Transform* above = parent()) {
        // Reading the parent's matrix refreshes the parent first, which also makes its
        // worldRotation_ current for the next line. This transform is marked fresh only
        // afterwards, so none is ever fresh below a stale parent.
        localToWorld_ = above->localToWorldMatrix() * localToWorld_;
        worldRotation_ = above->worldRotation_ * localRotation_;
    }
    // Wraps from UINT32_MAX to 1, because SetHasChanged(true) stores 0 as the version that never
    // matches. Several changes between two reads count as one step.
    worldVersion_ = worldVersion_ == UINT32_MAX ? 1 : worldVersion_ + 1;
    isStale_ = false;
}

void Transform::CopyLocalPose(const Transform& source) {
    localPosition_ = source.localPosition_;
    localRotation_ = source.localRotation_;
    localScale_ = source.localScale_;
    givenEulerAngles_ = source.givenEulerAngles_;
    hasGivenEulerAngles_ = source.hasGivenEulerAngles_;
    Invalidate();
}

void Transform::StoreLocalPosition(const Vector3& position) {
    if (position != localPosition_) {
        localPosition_ = position;
        Invalidate();
    }
}

// The hook runs even if the position is the same and nothing was invalidated.
void Transform::SetLocalPosition(const Vector3& position) {
    StoreLocalPosition(position);
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (rotation != localRotation_) {
        localRotation_ = rotation.normalized();
        hasGivenEulerAngles_ = false;
        Invalidate();
    }
}

Vector3 Transform::localEulerAngles() const {
    return hasGivenEulerAngles_ ? givenEulerAngles_ : localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& angles) {
    SetLocalRotation(Quaternion::Euler(angles));
    // Must follow SetLocalRotation, which drops angles given earlier. A turn set as 370 degrees is
    // thus read back as 370, not as 10.
    givenEulerAngles_ = angles;
    hasGivenEulerAngles_ = true;
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale != localScale_) {
        localScale_ = scale;
        Invalidate();
    }
}

Vector3 Transform::position() const {
    return localToWorldMatrix().translation();
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* above = parent();
    SetLocalPosition(above ? above->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    // Called only for its refresh, which brings worldRotation_ up to date along with the matrix.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* above = parent();
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(above ? Quaternion::Inverse(above->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}

void Transform::SetEulerAngles(const Vector3& angles) {
    SetRotation(Quaternion::Euler(angles));
}

Vector3 Transform::worldScale() const {
    const Transform* above = parent();
    return above ? Vector3::Scale(above->worldScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}

Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}

void Transform::SetForward(const Vector3& direction) {
    if (direction.normalized() != Vector3::zero) {
        SetRotation(Quaternion::LookRotation(direction));
    }
}

void Transform::SetUp(const Vector3& direction) {
    if (direction.normalized() != Vector3::zero) {
        SetRotation(Quaternion::FromToRotation(Vector3::up, direction));
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = (target - position()).normalized();
    if (direction != Vector3::zero) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

void Transform::Rotate(const Vector3& eulerAngles) {
    // Multiplying on the right turns about the node's own axes; RotateAround multiplies on the
    // left for world axes.
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerAngles));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Both arguments are computed from the old pose before the call changes it. Turned by 180
    // degrees about the y axis through (1, 0, 0), a node at (3, 0, 0) has its offset (2, 0, 0)
    // become (-2, 0, 0) and lands at (-1, 0, 0).
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return InverseTransformVector(world - position());
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

// Undone level by level rather than by the inverse matrix, so that an axis scaled to 0 loses only itself.
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    const Transform* above = parent();
    // The ancestors' part is undone first, then this rotation, then this scale: the reverse of the
    // order in which they are applied.
    Vector3 local =
        Quaternion::Inverse(localRotation_) * (above ? above->InverseTransformVector(world) : world);
    for (int axis = 0; axis < 3; ++axis) {
        // With scale (2, 0, 1), no rotation and no parent, (4, 5, 6) becomes (2, 0, 6): the
        // flattened axis gives 0 instead of dividing by it.
        local[axis] = localScale_[axis] == 0 ? 0 : local[axis] / localScale_[axis];
    }
    return local;
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

}  // namespace Tav

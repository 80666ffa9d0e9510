// The pose of a node. The world is left-handed, +y up and +z forward; angles are in degrees. World values are
// computed when they are read, and are always current.
#pragma once

#include "engine/scene/component.h"
#include "runtime/math/matrix.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector.h"

namespace Tav {

class Transform : public Component {
public:
    /// The transform of the parent node, or null. The tree itself is changed through `SceneNode`.
    Transform* parent() const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    /// The angles as they were set, if the rotation was last set by angles.
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& angles);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& angles);
    /// The product of the scales down from the root: exact unless a rotated child is scaled unevenly.
    Vector3 worldScale() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    /// The direction need not be normalised; a zero direction is ignored.
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});
    /// About the node's own axes.
    void Rotate(const Vector3& eulerAngles);
    /// Moves and turns the node about an axis through a point, both in world space.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

    const Matrix4x4& localToWorldMatrix() const {
        if (isStale_) {
            Refresh();
        }
        return localToWorld_;
    }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    /// Differs from its last reading whenever this node or an ancestor was moved in between. Never 0.
    uint32_t worldVersion() const {
        localToWorldMatrix();
        return worldVersion_;
    }
    /// Raised by any change of this node or an ancestor; only `SetHasChanged` lowers it.
    bool hasChanged() const { return worldVersion() != seenVersion_; }
    void SetHasChanged(bool changed) { seenVersion_ = changed ? 0 : worldVersion(); }

protected:
    /// `SetLocalPosition` or `SetPosition` ran, or the node kept its world pose under a new parent.
    virtual void OnLocalPositionSet() {}
    /// The node has a new parent, or none. Unlike `OnParentChanged` it also runs on inactive nodes, before
    /// any other callback; a new copy gets `OnLoaded` instead.
    virtual void OnReparented(bool /*keptWorldPose*/) {}
    /// The world pose changed for the first time since it was last read. Must not read or change any pose.
    virtual void OnWorldPoseInvalidated() {}
    /// Sets the local position without `OnLocalPositionSet`, for a transform that derives it.
    void StoreLocalPosition(const Vector3& position);

private:
    friend class SceneNode;
    friend class SceneSystem;
    friend class NodeCopier;

    void CopyLocalPose(const Transform& source);
    void Invalidate();
    void Refresh() const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    Vector3 localScale_{1, 1, 1};
    Vector3 givenEulerAngles_{0, 0, 0};
    bool hasGivenEulerAngles_ = true;
    mutable bool isStale_ = true;  ///< If set, it is set on every descendant too.
    mutable uint32_t worldVersion_ = 1;
    uint32_t seenVersion_ = 0;
    mutable Quaternion worldRotation_{0, 0, 0, 1};
    mutable Matrix4x4 localToWorld_;
};

}  // namespace Tav

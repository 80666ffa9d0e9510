// The transform of a node on a canvas: a rectangle hung between two anchors of its parent's rectangle, y up.
// The rectangle and the local position are always current; only what a layout group drives waits for the
// layout.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/scene/transform.h"
#include "runtime/math/bounds.h"
#include "runtime/math/rect.h"

namespace Tav {

class Camera;
class TypeRegistry;
struct CanvasRoles;

/// The index of an axis in a `Vector2`.
enum RectAxis : int { HorizontalAxis = 0, VerticalAxis = 1 };

enum class RectEdge { Left, Right, Top, Bottom };

/// One of the nine points of a rectangle. In XML: "top-left", "top", ..., "center", ..., "bottom-right".
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// (0, 0) is the lower left corner and (1, 1) the upper right one.
Vector2 ToNormalizedPoint(Alignment alignment);

/// In XML: "all", "horizontal vertical" or "left top right bottom".
struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Insets&) const = default;

    /// Left and bottom.
    Vector2 lower() const { return {static_cast<float>(left), static_cast<float>(bottom)}; }
    /// Right and top.
    Vector2 upper() const { return {static_cast<float>(right), static_cast<float>(top)}; }
    Vector2 total() const { return lower() + upper(); }
};

/// One made in code starts with no size, anchored at its parent's centre.
class RectTransform final : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    /// The node's transform if it is a rectangle, else null.
    static RectTransform* Of(const SceneNode& node);
    /// Replaces a plain transform.
    static RectTransform& GetOrAdd(SceneNode& node);

    /// Null if the parent is missing or no rectangle.
    RectTransform* parentRect() const;

    /// In local space, whose origin is the pivot.
    const Rect& rect() const { return rect_; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_.value_or(Vector2(0.5f, 0.5f)); }
    /// From the anchors to the pivot. The local position is another view of the same value.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// The size beyond the span of the anchors.
    Vector2 sizeDelta() const;
    /// From the lower anchor to the lower left corner.
    Vector2 offsetMin() const;
    /// From the upper anchor to the upper right corner.
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Covers the parent exactly, now and when it changes.
    void StretchOverParent();
    /// Moves both anchors of one axis to that edge of the parent.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Layout controllers size a rectangle through these, which leave `ownSize` as it is.
    void DriveFromParentEdge(RectEdge edge, float inset, float size);
    void DriveSize(RectAxis axis, float size);
    /// The size delta as it was authored or last set. Layout groups keep to it where it is positive.
    Vector2 ownSize() const { return ownSize_; }

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Around this rectangle and those of its active descendants, in the local space of `space`.
    Bounds BoundsRelativeTo(const Transform& space) const;

    // Screen points are pixels from the lower left corner. These go through the canvas that the node is on.
    /// The upright box around the rectangle.
    Rect ScreenRect() const;
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;
    /// On the rectangle's plane.
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;
    /// A movement of the pointer in local units.
    Vector2 ScreenToLocalVector(Vector2 screenDelta) const;

    /// For the canvas: which of the node's components play which part.
    const CanvasRoles& roles() const;

    void OnFieldsChanged() override;

protected:
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLocalPositionSet() override;
    void OnReparented(bool keptWorldPose) override;

private:
    friend void RegisterRectTransform(TypeRegistry& types);

    void ApplyAuthoredPlacement();
    void PlaceAtEdge(RectEdge edge, float inset, float size);
    Rect ParentArea() const;
    Vector2 AnchorPoint(const Rect& parentArea) const;
    void Update();
    void AnnounceDimensions();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    std::optional<Vector2> pivot_;  ///< Missing lets the authored anchor choose it.
    Vector2 anchoredPosition_;
    Vector2 ownSize_;
    std::array<std::optional<float>, 2> drivenSize_;
    Rect rect_;

    // The short authored form. It is turned into the fields above once, and then cleared.
    std::optional<Alignment> authoredAnchor_ = Alignment::Center;
    Insets authoredMargin_;

    mutable std::unique_ptr<CanvasRoles> roles_;
};

void RegisterRectTransform(TypeRegistry& types);

}  // namespace Tav

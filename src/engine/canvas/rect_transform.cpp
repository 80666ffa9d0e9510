/*
 * Resolves anchors, pivot, anchored position and size delta into a local position and a rectangle
 * around the pivot. The setters store their fields and end in `Update`, which reads the parent's
 * finished rectangle, stores the node's own and goes on to the child rectangles when the area has
 * changed. Each axis can have two sizes, the node's own and one driven by a layout, and the driven
 * one wins until it is reset. The short authored form is translated into these fields on loading,
 * before `Update` runs there.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_roles.h"
#include "engine/canvas/canvas_space.h"
#include "engine/canvas/layout/layout.h"
#include "engine/resources/value_text.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr Vector2 kCentre(0.5f, 0.5f);

RectAxis AxisOf(RectEdge edge) {
    return edge == RectEdge::Left || edge == RectEdge::Right ? HorizontalAxis : VerticalAxis;
}

/// Plain nodes pass the update on to nothing: rectangles below them hang from a point.
template <class Visit>
void ForEachChildRect(const SceneNode& node, Visit visit) {
    // By index, so that a child list that changes during a visit leaves no stale iterator behind.
    for (std::size_t i = 0; i < node.children().size(); ++i) {
        if (RectTransform* child = RectTransform::Of(*node.children()[i])) {
            visit(*child);
        }
    }
}

std::string InsetsToText(const Insets& insets) {
    return fmt::format("{} {} {} {}", insets.left, insets.top, insets.right, insets.bottom);
}

Insets InsetsFromText(std::string_view text) {
    std::vector<int> sides;
    for (const std::string_view word : SplitWords(text)) {
        sides.push_back(Parse<int>(word));
    }
    // "10 20" gives left 10, top 20, right 10, bottom 20. Three words are refused like any other
    // count.
    switch (sides.size()) {
        case 1: return {sides[0], sides[0], sides[0], sides[0]};
        case 2: return {sides[0], sides[1], sides[0], sides[1]};
        case 4: return {sides[0], sides[1], sides[2], sides[3]};
        default: throw FormatException("Insets are one, two or four whole numbers");
    }
}

}  // namespace

// Relies on the enum going row by row from the top: `Right` is 5, so row 1 and column 2, which
// gives (1, 0.5).
Vector2 ToNormalizedPoint(Alignment alignment) {
    const auto [row, column] = std::div(static_cast<int>(alignment), 3);
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Of(const SceneNode& node) {
    return dynamic_cast<RectTransform*>(&node.transform());
}

RectTransform& RectTransform::GetOrAdd(SceneNode& node) {
    RectTransform* existing = Of(node);
    return existing ? *existing : node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// Built on first use and again when it no longer describes the node. The new value goes into the
// same object, so a reference from an earlier call shows the new roles.
const CanvasRoles& RectTransform::roles() const {
    if (!roles_) {
        roles_ = std::make_unique<CanvasRoles>(sceneNode());
    } else if (!roles_->Describes(sceneNode())) {
        *roles_ = CanvasRoles(sceneNode());
    }
    return *roles_;
}

// Chosen for each axis alone: an own size of (100, 40) with a driven width of 250 gives (250, 40).
Vector2 RectTransform::sizeDelta() const {
    return {drivenSize_[HorizontalAxis].value_or(ownSize_.x), drivenSize_[VerticalAxis].value_or(ownSize_.y)};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta(), pivot());
}

Vector2 RectTransform::offsetMax() const {
    return offsetMin() + sizeDelta();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Update();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    Update();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    Update();
}

// Drops the driven sizes on both axes, or they would go on hiding the new one. The comparison has
// to come before the store.
void RectTransform::SetSizeDelta(Vector2 size) {
    const bool isNewRequest = size != ownSize_;
    ownSize_ = size;
    drivenSize_ = {};
    Update();
    if (isNewRequest) {
        Layout::MarkForRebuild(*this);
    }
}

// The inverse of `offsetMin` and `offsetMax`: (-40, -20) and (60, 20) with a central pivot give
// the position (10, 0) and the size (100, 40).
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    anchoredPosition_ = min + Vector2::Scale(max - min, pivot());
    SetSizeDelta(max - min);
}

void RectTransform::StretchOverParent() {
    anchorMin_ = Vector2::zero;
    anchorMax_ = Vector2::one;
    SetOffsets({}, {});
}

// The caller stores the size first, since `Update` takes it from `sizeDelta`. For the right edge,
// inset 10, size 100 and a central pivot, the position is -10 - 100 + 50 = -60, so the rectangle
// spans -110 to -10 from that edge.
void RectTransform::PlaceAtEdge(RectEdge edge, float inset, float size) {
    const RectAxis axis = AxisOf(edge);
    const bool isUpper = edge == RectEdge::Right || edge == RectEdge::Top;
    anchorMin_[axis] = anchorMax_[axis] = isUpper ? 1 : 0;
    anchoredPosition_[axis] = (isUpper ? -inset - size : inset) + size * pivot()[axis];
    Update();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    ownSize_[AxisOf(edge)] = size;
    // A driven size left here would hide the one just stored.
    drivenSize_[AxisOf(edge)].reset();
    PlaceAtEdge(edge, inset, size);
}

void RectTransform::DriveFromParentEdge(RectEdge edge, float inset, float size) {
    drivenSize_[AxisOf(edge)] = size;
    PlaceAtEdge(edge, inset, size);
}

// Turns a full size into a delta: under a parent 400 wide with anchors at 0 and 1, a size of 300
// is stored as -100. With both anchors together the delta is the size itself.
void RectTransform::DriveSize(RectAxis axis, float size) {
    drivenSize_[axis] = size - ParentArea().size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    Update();
}

Rect RectTransform::ParentArea() const {
    const RectTransform* above = parentRect();
    return above ? above->rect_ : Rect();
}

// The pivot's share of the way between the anchors, in the parent's local space: anchors at 0 and
// 1 with a pivot of 0.25 give a quarter of the parent's width.
Vector2 RectTransform::AnchorPoint(const Rect& parentArea) const {
    const Vector2 share = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot());
    return parentArea.min() + Vector2::Scale(parentArea.size(), share);
}

void RectTransform::Update() {
    const Rect parentArea = ParentArea();
    StoreLocalPosition(Vector3(AnchorPoint(parentArea) + anchoredPosition_, localPosition().z));

    // In a parent of 400 by 300, anchors (0, 0) and (1, 0) with a delta of (-20, 50) give 380 by
    // 50.
    const Vector2 size = Vector2::Scale(parentArea.size(), anchorMax_ - anchorMin_) + sizeDelta();
    const Rect area(-Vector2::Scale(size, pivot()), size);
    // Children depend on this rectangle alone, so an unchanged one ends the walk, even if the node
    // has moved. It must be stored before they update, because they read it through `ParentArea`.
    if (area != rect_) {
        rect_ = area;
        ForEachChildRect(sceneNode(), [](RectTransform& child) { child.Update(); });
        AnnounceDimensions();
    }
}

void RectTransform::AnnounceDimensions() {
    if (!sceneNode().activeInHierarchy()) {
        return;
    }
    // The roles are asked for anew at each step, because a behaviour may change the node's
    // components while it is being told.
    for (std::size_t i = 0; i < roles().behaviours.size(); ++i) {
        if (UIBehaviour* behaviour = roles().behaviours[i]; behaviour->isActiveAndEnabled()) {
            behaviour->OnRectTransformDimensionsChange();
        }
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return {TransformPoint({rect_.xMin(), rect_.yMin(), 0}), TransformPoint({rect_.xMin(), rect_.yMax(), 0}),
            TransformPoint({rect_.xMax(), rect_.yMax(), 0}), TransformPoint({rect_.xMax(), rect_.yMin(), 0})};
}

Bounds RectTransform::BoundsRelativeTo(const Transform& space) const {
    // Starts from a real corner, as bounds started at the origin would take in the origin too.
    Bounds bounds(space.InverseTransformPoint(GetWorldCorners()[0]), {});
    for (const RectTransform* part : GetComponentsInChildren<RectTransform>()) {
        for (const Vector3& corner : part->GetWorldCorners()) {
            bounds.Encapsulate(space.InverseTransformPoint(corner));
        }
    }
    return bounds;
}

Rect RectTransform::ScreenRect() const {
    return LocalToScreen(sceneNode()).MapRect(rect_);
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    return LocalToScreen(sceneNode()).UnmapPoint(screenPoint);
}

Vector3 RectTransform::ScreenToWorldPoint(Vector2 screenPoint) const {
    return TransformPoint(Vector3(ScreenToLocalPoint(screenPoint)));
}

Vector2 RectTransform::ScreenToLocalVector(Vector2 screenDelta) const {
    return LocalToScreen(sceneNode()).UnmapVector(screenDelta);
}

// Needs `authoredAnchor_` to be set. With the anchor "top", a size of (0, 50) and margins of 10,
// the width stretches with a delta of -20 and the position becomes (0, -10): a strip 10 below the
// top and 10 short of either side.
void RectTransform::ApplyAuthoredPlacement() {
    const Vector2 anchor = ToNormalizedPoint(*authoredAnchor_);
    const Vector2 lowerMargin = authoredMargin_.lower();
    const Vector2 upperMargin = authoredMargin_.upper();
    // Anchors written as the centre count as not written.
    const bool hasExplicitAnchors = anchorMin_ != kCentre || anchorMax_ != kCentre;
    // Comes before the loop, which reads the pivot on stretched axes.
    pivot_ = pivot_.value_or(anchor);

    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        if (!hasExplicitAnchors) {
            const bool stretches = ownSize_[axis] == 0 && anchor[axis] == kCentre[axis];
            anchorMin_[axis] = stretches ? 0 : anchor[axis];
            anchorMax_[axis] = stretches ? 1 : anchor[axis];
        }
        const bool isStretched = anchorMin_[axis] != anchorMax_[axis];
        if (isStretched) {
            ownSize_[axis] -= lowerMargin[axis] + upperMargin[axis];
        }
        // Margins of 30 left and 10 right on a stretched axis with a central pivot move it by 10,
        // which with the delta of -40 leaves exactly those gaps. On an unstretched axis the anchor
        // decides: at 0 only the lower margin counts, at 1 only the upper.
        const float share = isStretched ? pivot()[axis] : anchorMin_[axis];
        anchoredPosition_[axis] += Mathf::LerpUnclamped(lowerMargin[axis], -upperMargin[axis], share);
    }
}

void RectTransform::OnLoaded() {
    SceneNode& node = sceneNode();
    // Only what is being read from XML belongs to no scene yet.
    if (authoredAnchor_ && !node.scene()) {
        ApplyAuthoredPlacement();
        // So that a node that only gathers rectangles, as the root of a screen often does, needs no
        // attribute.
        if (node.parent() && !node.GetComponent<Canvas>()) {
            GetOrAdd(*node.parent());
        }
    }
    // Cleared even when it was not applied, so that a later load cannot take the margins off a
    // second time.
    authoredAnchor_.reset();
    Update();
}

void RectTransform::OnFieldsChanged() {
    const Vector2 oldSize = rect_.size();
    Update();
    // A driven size can hide an edit of the own size and leave the rectangle as it was, yet the
    // layout still has to hear of it.
    if (rect_.size() != oldSize || drivenSize_[HorizontalAxis] || drivenSize_[VerticalAxis]) {
        Layout::MarkForRebuild(*this);
    }
}

void RectTransform::OnEnable() {
    Layout::MarkForRebuild(*this);
}

void RectTransform::OnDisable() {
    Layout::MarkForRebuild(*this);
}

// The reverse of what `Update` does for the position, so that the next `Update` arrives at the
// same place.
void RectTransform::OnLocalPositionSet() {
    anchoredPosition_ = localPosition().xy() - AnchorPoint(ParentArea());
}

// With the pose kept, `rect_` still holds the old size, and the delta is worked out against the
// new parent: 300 wide under a parent of 500 with anchors at 0 and 1 becomes -200. Unstretched
// axes need nothing, as their delta is the size.
void RectTransform::OnReparented(bool keptWorldPose) {
    if (keptWorldPose) {
        // A stretched rectangle keeps its size too, as everything else about its look.
        const Vector2 size = rect_.size() - Vector2::Scale(ParentArea().size(), anchorMax_ - anchorMin_);
        for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
            if (anchorMin_[axis] != anchorMax_[axis]) {
                ownSize_[axis] = size[axis];
                drivenSize_[axis].reset();
            }
        }
    }
    Update();
}

void RegisterRectTransform(TypeRegistry& types) {
    types.Enum<Alignment>("Alignment", {{"top-left", Alignment::TopLeft},
                                        {"top", Alignment::Top},
                                        {"top-right", Alignment::TopRight},
                                        {"left", Alignment::Left},
                                        {"center", Alignment::Center},
                                        {"right", Alignment::Right},
                                        {"bottom-left", Alignment::BottomLeft},
                                        {"bottom", Alignment::Bottom},
                                        {"bottom-right", Alignment::BottomRight}});
    types.Class<Insets>("Insets").Text<&InsetsToText, &InsetsFromText>();
    // "size" is the node's own size. The driven sizes and the rectangle are not registered, so a
    // layout's result does not pass for an authored value.
    types.Class<RectTransform, Transform>("RectTransform")
        .Member<&RectTransform::authoredAnchor_>("anchor")
        .Member<&RectTransform::authoredMargin_>("margin")
        .Member<&RectTransform::anchoredPosition_>("pos")
        .Member<&RectTransform::ownSize_>("size")
        .Member<&RectTransform::pivot_>("pivot")
        .Member<&RectTransform::anchorMin_>("anchorMin")
        .Member<&RectTransform::anchorMax_>("anchorMax");
}

}  // namespace Tav

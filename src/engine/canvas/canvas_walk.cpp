/*
 * Walks the node tree under each root canvas depth first and appends a CanvasItem for what is to
 * be drawn or can take the pointer. What a node passes down travels in a State that is copied for
 * each child, so siblings cannot affect one another. A node's canvas, group, press and clip are
 * applied to the State before its own items are added. CollectItems runs one walk over all the
 * roots and then orders the result across them.
 */
#include "engine/canvas/canvas_walk.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_roles.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/graphics/camera.h"

namespace Tav {
namespace {

constexpr float kPressedScale = 0.93f;
constexpr float kMostPressedShrink =
    24;  ///< Canvas units, so that a wide button sinks no more than a small one.
constexpr Color kPressedTint(0.82f, 0.82f, 0.86f);
constexpr Color kDisabledTint(0.85f, 0.85f, 0.85f);

/// The node, or one above it, is destroyed at the end of this frame.
bool IsDoomed(const SceneNode& node) {
    for (const SceneNode* above = &node; above; above = above->parent()) {
        if (above->isDoomed()) {
            return true;
        }
    }
    return false;
}

class Walk {
public:
    Walk(WalkPurpose purpose, std::vector<CanvasItem>& items) : purpose_(purpose), items_(items) {}

    // Below the root, Visit tests each child as it steps into it, so the nodes above the root need
    // this one look upward.
    void VisitRoot(const Canvas& root) {
        if (!root.isActiveAndEnabled() || IsDoomed(root.sceneNode())) {
            return;
        }
        root_ = &root;
        State state;
        state.toScreen = RootToScreen(root);
        state.canvasScale = root.scaleFactor();
        Visit(root.sceneNode(), state);
    }

private:
    /// What a node inherits from those above it.
    struct State : CanvasItem {
        // Product of the press scales from the root down, kept apart so that AddGraphics can
        // divide it out of the zoom.
        float pressScale = 1;
        bool hasRaycaster = false;
    };

    // Changes the caller's State in place, and the children inherit what is set here. A node
    // without a RectTransform adds no items but still passes its pose on.
    void Visit(const SceneNode& node, State& state) {
        state.rect = RectTransform::Of(node);
        if (state.rect) {
            const CanvasRoles& roles = state.rect->roles();
            if (!EnterCanvas(roles, state) || !EnterGroup(roles.group, state)) {
                return;
            }
            // Only drawing shrinks a pressed widget. The pointer is tested against the full
            // rectangle, so a press near the edge does not slip off as the widget sinks. This
            // comes before the clip, which therefore shrinks along with it.
            if (purpose_ == WalkPurpose::Drawing && IsRunning(roles.selectable)) {
                ShowState(*roles.selectable, state);
            }
            if (IsRunning(roles.clipper)) {
                state.clip = Rect::Intersection(state.clip, state.toScreen.MapRect(state.rect->rect()));
            }
            purpose_ == WalkPurpose::Drawing ? AddGraphics(roles, state) : AddTargets(roles, state);
        }
        // What is let go in a frame is not seen in it, though it is only destroyed at its end.
        for (const SceneNode* child : node.children()) {
            if (child->activeSelf() && !child->isDoomed()) {
                State childState = state;
                childState.toScreen = state.toScreen * Affine2::OfLocalPose(child->transform());
                Visit(*child, childState);
            }
        }
    }

    /// False if the subtree is hidden.
    bool EnterCanvas(const CanvasRoles& roles, State& state) const {
        const Canvas* canvas = roles.canvas;
        // A nested canvas that overrides sorting starts afresh: it leaves the clip of its
        // ancestors and needs a raycaster of its own. One that does not keeps all three values
        // from above.
        if (canvas && (canvas == root_ || canvas->overrideSorting)) {
            state.sortingOrder = canvas->sortingOrder;
            state.clip = WholeScreen();
            state.hasRaycaster = IsRunning(roles.raycaster);
        }
        return !canvas || canvas->isActiveAndEnabled();
    }

    /// False if the subtree is of no interest to this walk.
    bool EnterGroup(const CanvasGroup* group, State& state) const {
        if (!IsRunning(group)) {
            return true;
        }
        // Alpha multiplies down the tree, so 0.5 within 0.5 gives 0.25. Drawing skips the subtree
        // at 0, while a pointer walk asks only for blocksRaycasts.
        state.tint.a *= Mathf::Clamp01(group->alpha);
        return purpose_ == WalkPurpose::Drawing ? state.tint.a > 0 : group->blocksRaycasts;
    }

    static void ShowState(const Selectable& widget, State& state) {
        if (!widget.showsState) {
            return;
        }
        if (!widget.interactable) {
            state.tint *= kDisabledTint;
            state.isGrey = true;
        } else if (const float depth = widget.pressDepth(); depth > 0) {
            const Rect area = state.rect->rect();
            const float length = std::max({area.width, area.height, 1.0f});
            // At a length of 200, 1 - 24 / 200 is 0.88 and the limit of 0.93 holds. At 1000 it is
            // 0.976, which takes off 24 units.
            const float scale =
                Mathf::Lerp(1, std::max(kPressedScale, 1 - kMostPressedShrink / length), depth);
            state.toScreen = state.toScreen * Affine2::ScaleAbout(area.center(), scale);
            state.pressScale *= scale;
            state.tint *= Color::Lerp(Color::white, kPressedTint, depth);
        }
    }

    void AddGraphics(const CanvasRoles& roles, State& state) {
        for (Graphic* graphic : roles.graphics) {
            if (graphic->isActiveAndEnabled() && !graphic->isDoomed()) {
                state.graphic = graphic;
                // With a y axis 2.79 long, a canvas scale of 2 and a press scale of 0.93, this
                // gives 2.79 / 1.86 = 1.5, the same as before the press.
                state.zoom = state.toScreen.yAxis.magnitude() / (state.canvasScale * state.pressScale);
                items_.push_back(state);
            }
        }
    }

    void AddTargets(const CanvasRoles& roles, State& state) {
        if (!state.hasRaycaster) {
            return;
        }
        const bool handlesPointer = roles.HandlesPointer();
        for (Graphic* graphic : roles.graphics) {
            if (graphic->isActiveAndEnabled() && !graphic->isDoomed() &&
                (graphic->raycastTarget || handlesPointer)) {
                state.graphic = graphic;
                items_.push_back(state);
            }
        }
        if (handlesPointer && roles.graphics.empty()) {
            // Needed because the State copied from the parent may still name the parent's graphic.
            state.graphic = nullptr;
            items_.push_back(state);
        }
    }

    WalkPurpose purpose_;
    std::vector<CanvasItem>& items_;
    const Canvas* root_ = nullptr;
};

}  // namespace

void CollectItems(std::span<Canvas* const> roots, WalkPurpose purpose, std::vector<CanvasItem>& items) {
    items.clear();
    Walk walk(purpose, items);
    for (const Canvas* root : roots) {
        walk.VisitRoot(*root);
    }
    // The sort is stable, so items of equal order stay in tree order, with later siblings on top.
    if (!std::ranges::is_sorted(items, {}, &CanvasItem::sortingOrder)) {
        std::ranges::stable_sort(items, {}, &CanvasItem::sortingOrder);
    }
}

const Camera* DrawingCameraOf(const Canvas& root) {
    const Camera* camera = root.worldCamera();
    return IsRunning(camera) ? camera : nullptr;
}

}  // namespace Tav

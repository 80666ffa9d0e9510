/*
 * Works out how much room each rectangle wants and runs the passes that size and place it.
 * `Layout::MarkForRebuild` climbs to the outermost group concerned and queues it;
 * `RunLayoutPasses` then goes down from such a root for as long as nodes have a running group.
 * Groups and fitters get their numbers from `RequestOf` and `PreferredSize`, which put one
 * question at a time to a node's elements through `Ask`. `LayoutElement` answers with stored
 * values, and `ContentSizeFitter` drives its node's size from the answers.
 */
#include "engine/canvas/layout/layout.h"

#include "engine/canvas/canvas_roles.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/layout/layout_passes.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using Question = float (ILayoutElement::*)() const;

// By axis.
constexpr Question kMin[] = {&ILayoutElement::minWidth, &ILayoutElement::minHeight};
constexpr Question kPreferred[] = {&ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight};
constexpr Question kFlexible[] = {&ILayoutElement::flexibleWidth, &ILayoutElement::flexibleHeight};

// The best reply to one question. The lowest possible priority stands for no reply, which keeps a
// real answer of 0 apart from none at all.
struct Answer {
    float value = 0;
    int priority = std::numeric_limits<int>::min();

    bool isGiven() const { return priority != Answer().priority; }
    bool overridesOwnSize() const { return priority > 0; }
};

// Lower priorities are skipped up front, so the comparison of values only settles ties. With 80 at
// priority 0, an answer of 50 at priority 1 wins, but -1 at priority 1 leaves the 80 standing.
Answer Ask(const RectTransform& rect, Question question) {
    Answer best;
    for (const auto& [component, element] : rect.roles().elements) {
        if (!IsRunning(component) || element->layoutPriority() < best.priority) {
            continue;
        }
        const Answer answer{(element->*question)(), element->layoutPriority()};
        if (answer.value >= 0 && (answer.priority > best.priority || answer.value > best.value)) {
            best = answer;
        }
    }
    return best;
}

/// Works on a copy of the list, which the calls may change.
template <class Interface>
void CallRunning(std::vector<Role<Interface>> roles, void (Interface::*call)()) {
    for (const auto& [component, player] : roles) {
        // Checked right before each call, since an earlier one may have switched this component
        // off.
        if (IsRunning(component)) {
            (player->*call)();
        }
    }
}

/// Those whose layout belongs to the same rebuild as their parent's.
std::vector<RectTransform*> GroupedChildren(const RectTransform& rect) {
    // Stays empty without a running group, which is what ends the recursion of `Measure` and
    // `Arrange`.
    std::vector<RectTransform*> children;
    if (rect.roles().HasRunningGroup()) {
        for (const SceneNode* node : rect.sceneNode().children()) {
            if (RectTransform* child = RectTransform::Of(*node);
                child && node->activeInHierarchy() && !node->isDoomed()) {
                children.push_back(child);
            }
        }
    }
    return children;
}

// Children come first, because a group adds up what they ask for.
void Measure(RectTransform& rect, void (ILayoutElement::*pass)()) {
    for (RectTransform* child : GroupedChildren(rect)) {
        Measure(*child, pass);
    }
    CallRunning(rect.roles().elements, pass);
}

// The node comes before its children, and its fitters before its groups, so that a group shares
// out the size that its node has just been given.
void Arrange(RectTransform& rect, void (ILayoutController::*pass)()) {
    CallRunning(rect.roles().fitters, pass);
    CallRunning(rect.roles().groups, pass);
    for (RectTransform* child : GroupedChildren(rect)) {
        Arrange(*child, pass);
    }
}

}  // namespace

void RunLayoutPasses(RectTransform& root) {
    Measure(root, &ILayoutElement::CalculateLayoutInputHorizontal);
    Arrange(root, &ILayoutController::SetLayoutHorizontal);
    Measure(root, &ILayoutElement::CalculateLayoutInputVertical);
    Arrange(root, &ILayoutController::SetLayoutVertical);
}

void Layout::MarkForRebuild(RectTransform& rect) {
    // A changed child can alter the size of every group around it. For a label in a row in a
    // column, the column becomes the root; the climb stops at the first parent that is inactive or
    // has no running group.
    RectTransform* root = &rect;
    for (RectTransform* above = rect.parentRect();
         above && above->sceneNode().activeInHierarchy() && above->roles().HasRunningGroup();
         above = above->parentRect()) {
        root = above;
    }
    // A root with neither groups nor fitters has nothing to arrange, so it is not queued.
    if (root->sceneNode().activeInHierarchy() &&
        !(root->roles().groups.empty() && root->roles().fitters.empty())) {
        GetModule<CanvasSystem>().QueueLayout(*root);
    }
}

void Layout::Rebuild(RectTransform& root) {
    GetModule<CanvasSystem>().RunLayout(root);
}

std::vector<RectTransform*> Layout::ChildrenToLayOut(const RectTransform& parent) {
    const auto ignores = [](const auto& role) { return role.player->ignoreLayout(); };
    std::vector<RectTransform*> children;
    for (const SceneNode* node : parent.sceneNode().children()) {
        RectTransform* child = RectTransform::Of(*node);
        // What is let go in a frame takes no place in it, as it is not drawn in it.
        if (!child || !node->activeInHierarchy() || node->isDoomed()) {
            continue;
        }
        // `all_of` is true for an empty list, so without the first test a child with no ignorers
        // would be left out.
        if (const auto& ignorers = child->roles().ignorers;
            ignorers.empty() || !std::ranges::all_of(ignorers, ignores)) {
            children.push_back(child);
        }
    }
    return children;
}

float Layout::PreferredSize(const RectTransform& rect, RectAxis axis) {
    // A minimum above the preference wins: min 120 and preferred 80 give 120.
    return std::max(Ask(rect, kMin[axis]).value, Ask(rect, kPreferred[axis]).value);
}

// With an own size of 100 and content preferring 60, min and preferred are both 100 and flexible
// is 0. If a `LayoutElement` prefers 150, both become 150. If it sets only a min of 40, the child
// may shrink from 100 to 40. With no own size, the content's 60 is preferred and its own min
// holds.
LayoutRequest Layout::RequestOf(const RectTransform& child, RectAxis axis, bool stretches) {
    const Answer min = Ask(child, kMin[axis]);
    const Answer preferred = Ask(child, kPreferred[axis]);
    const Answer flexible = Ask(child, kFlexible[axis]);
    const float ownSize = child.ownSize()[axis];
    const bool isFixed = preferred.overridesOwnSize() || ownSize > 0;
    const float size = isFixed && !preferred.overridesOwnSize() ? ownSize : preferred.value;

    LayoutRequest request;
    request.min = isFixed && !min.overridesOwnSize() ? size : min.value;
    request.preferred = std::max(request.min, size);
    // A fixed size never fills by itself; only an explicit flexible answer makes such a child
    // grow.
    const bool fills = !isFixed && (stretches || !preferred.isGiven());
    request.flexible = flexible.isGiven() ? flexible.value : fills ? 1 : 0;
    return request;
}

void LayoutElement::Set(float& field, float value) {
    if (Change(field, value)) {
        OnFieldsChanged();
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (Change(ignoreLayout_, ignore)) {
        OnFieldsChanged();
    }
}

void LayoutElement::OnFieldsChanged() {
    // The element only answers questions, so it is usually a group above that gets queued, or a
    // group or fitter on the same node.
    Layout::MarkForRebuild(rectTransform());
}

void ContentSizeFitter::SetLayoutHorizontal() {
    if (horizontal) {
        // Runs after the widths were measured, so the elements on this node already answer for the
        // current content.
        rectTransform().DriveSize(HorizontalAxis, Layout::PreferredSize(rectTransform(), HorizontalAxis));
    }
}

void ContentSizeFitter::SetLayoutVertical() {
    if (vertical) {
        rectTransform().DriveSize(VerticalAxis, Layout::PreferredSize(rectTransform(), VerticalAxis));
    }
}

void ContentSizeFitter::OnFieldsChanged() {
    Layout::MarkForRebuild(rectTransform());
}

void RegisterLayout(TypeRegistry& types) {
    types.Class<LayoutElement, UIBehaviour>("LayoutElement")
        .Member<&LayoutElement::minWidth_>("minWidth")
        .Member<&LayoutElement::preferredWidth_>("preferredWidth")
        .Member<&LayoutElement::flexibleWidth_>("flexibleWidth")
        .Member<&LayoutElement::minHeight_>("minHeight")
        .Member<&LayoutElement::preferredHeight_>("preferredHeight")
        .Member<&LayoutElement::flexibleHeight_>("flexibleHeight")
        .Member<&LayoutElement::ignoreLayout_>("ignoreLayout");
    types.Class<ContentSizeFitter, UIBehaviour>("ContentSizeFitter")
        .Member<&ContentSizeFitter::horizontal>("horizontal")
        .Member<&ContentSizeFitter::vertical>("vertical");
}

}  // namespace Tav

// Automatic layout. A rebuild measures widths from the leaves up, places horizontally from the top down, and
// then does the same vertically, so that wrapped text knows its width before it is asked for its height.
// Inactive nodes and disabled components take no part. Only what was marked is rebuilt.
#pragma once

#include "engine/canvas/ui_behaviour.h"

namespace Tav {

/// What a component would like its node's size to be. A negative answer is no answer. Among the elements of
/// one node the highest priority wins, and then the largest answer.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    /// Children have been measured already.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    /// The node's share of the room that is left over.
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

/// Sizes its own node, before any group on that node places the children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Sizes and places the node's children.
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

/// What a node asks for on one axis. Nothing is negative, and `preferred` is at least `min`.
struct LayoutRequest {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

namespace Layout {

/// Queues the outermost group that the rectangle belongs to for the next layout.
void MarkForRebuild(RectTransform& rect);
/// Lays out the subtree now.
void Rebuild(RectTransform& root);

/// The active child rectangles, but for those destroyed this frame and those whose ignorers all say so.
std::vector<RectTransform*> ChildrenToLayOut(const RectTransform& parent);
/// What the node's elements prefer; 0 if none answers.
float PreferredSize(const RectTransform& rect, RectAxis axis);
/// What a child of a row or a column asks for. Its own size ranks between a `LayoutElement` and its content.
/// Without either of the first two it is flexible if it has no content, or if `stretches` is set.
LayoutRequest RequestOf(const RectTransform& child, RectAxis axis, bool stretches);

}  // namespace Layout

/// Answers that win over the node's own size and over its content.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }
    bool ignoreLayout() const override { return ignoreLayout_; }

    void SetMinWidth(float width) { Set(minWidth_, width); }
    void SetPreferredWidth(float width) { Set(preferredWidth_, width); }
    void SetFlexibleWidth(float share) { Set(flexibleWidth_, share); }
    void SetMinHeight(float height) { Set(minHeight_, height); }
    void SetPreferredHeight(float height) { Set(preferredHeight_, height); }
    void SetFlexibleHeight(float share) { Set(flexibleHeight_, share); }
    void SetIgnoreLayout(bool ignore);

    void OnFieldsChanged() override;

protected:
    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }

private:
    friend void RegisterLayout(TypeRegistry& types);

    void Set(float& field, float value);

    float minWidth_ = -1;
    float preferredWidth_ = -1;
    float flexibleWidth_ = -1;
    float minHeight_ = -1;
    float preferredHeight_ = -1;
    float flexibleHeight_ = -1;
    bool ignoreLayout_ = false;
};

/// Gives its node the preferred size of its content on the chosen axes.
class ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    // After changing one on a live component, call `OnFieldsChanged`.
    bool horizontal = false;
    bool vertical = false;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override { OnFieldsChanged(); }
    void OnFieldsChanged() override;

protected:
    void OnEnable() override { OnFieldsChanged(); }
};

void RegisterLayout(TypeRegistry& types);

}  // namespace Tav

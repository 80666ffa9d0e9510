// Rows, columns and grids. In a row or a column a child keeps its own size on an axis where it has one. Where
// it has none, it is stretched across the group, and along the group it takes the size of its content or,
// having no content, a share of the room that is left. A `LayoutElement` overrules all of that.
#pragma once

#include <array>

#include "engine/canvas/layout/layout.h"

namespace Tav {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const Insets& padding() const { return padding_; }
    void SetPadding(Insets padding);
    /// Where the children go when they leave room.
    Alignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);

    // As of the last layout.
    float minWidth() const override { return totals_[HorizontalAxis].min; }
    float preferredWidth() const override { return totals_[HorizontalAxis].preferred; }
    float minHeight() const override { return totals_[VerticalAxis].min; }
    float preferredHeight() const override { return totals_[VerticalAxis].preferred; }

    void CalculateLayoutInputHorizontal() override { totals_[HorizontalAxis] = Measure(HorizontalAxis); }
    void CalculateLayoutInputVertical() override { totals_[VerticalAxis] = Measure(VerticalAxis); }
    void SetLayoutHorizontal() override { Arrange(HorizontalAxis); }
    void SetLayoutVertical() override { Arrange(VerticalAxis); }

    void OnRectTransformDimensionsChange() override { OnFieldsChanged(); }
    void OnFieldsChanged() override;

protected:
    /// Padding included.
    virtual LayoutRequest Measure(RectAxis axis) const = 0;
    virtual void Arrange(RectAxis axis) = 0;

    /// The group's size within the padding.
    float InnerSize(RectAxis axis) const;
    /// How far from the left or the top edge a content of that size starts.
    float StartOf(RectAxis axis, float contentSize) const;
    static void PlaceChild(RectTransform& child, RectAxis axis, float start, float size);

    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }
    void OnChildrenChanged() override { OnFieldsChanged(); }

private:
    friend void RegisterLayoutGroups(TypeRegistry& types);

    Insets padding_;
    Alignment childAlignment_ = Alignment::Center;
    std::array<LayoutRequest, 2> totals_;
};

/// Children that do not fit shrink toward their minimum, and then overflow as the alignment says.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);

protected:
    explicit LinearLayoutGroup(RectAxis flow) : flow_(flow) {}

    LayoutRequest Measure(RectAxis axis) const override;
    void Arrange(RectAxis axis) override;

private:
    friend void RegisterLayoutGroups(TypeRegistry& types);

    void ArrangeAlong();
    void ArrangeAcross(RectAxis axis);

    RectAxis flow_;
    float spacing_ = 0;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(HorizontalAxis) {}
};

/// From the top down.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(VerticalAxis) {}
};

/// Equal cells, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
protected:
    LayoutRequest Measure(RectAxis axis) const override;
    void Arrange(RectAxis axis) override;

private:
    friend void RegisterLayoutGroups(TypeRegistry& types);

    int ColumnsFor(int childCount) const;
    /// Of the cells and the gaps between them.
    float ExtentOf(RectAxis axis, int childCount, int columns) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    int columns_ = 0;  ///< 0: as many as fit.
};

void RegisterLayoutGroups(TypeRegistry& types);

}  // namespace Tav

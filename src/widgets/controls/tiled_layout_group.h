// A grid with a fixed number of rows that fills column by column from the top left. It asks for exactly the
// columns that it fills.
#pragma once

#include "engine/canvas/layout/layout.h"

namespace Tav {

/// Lets a child of a `TiledLayoutGroup` take more than one cell.
class TiledLayoutElement : public Component {
public:
    enum class TileType {
        Normal,
        Column,  ///< All rows of one column.
        Quad,    ///< All rows of as many columns.
    };

    TileType tileType = TileType::Normal;
};

class TiledLayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    /// At least 1.
    int rowCount() const { return std::max(rowCount_, 1); }
    void SetRowCount(int count);

    /// Whether no other group places it.
    bool isRootLayoutGroup() const;
    void SetDirty();

    float minWidth() const override { return totalSize_.x; }
    float preferredWidth() const override { return totalSize_.x; }
    float minHeight() const override { return totalSize_.y; }
    float preferredHeight() const override { return totalSize_.y; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnRectTransformDimensionsChange() override;
    void OnFieldsChanged() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnChildrenChanged() override { SetDirty(); }

private:
    friend void RegisterTiledLayoutGroup(TypeRegistry& types);

    /// A child's place, in cells.
    struct Tile {
        RectTransform* child;
        int column;
        int row;
        int columns;
        int rows;
    };

    std::vector<Tile> PlaceTiles() const;
    float StartOf(RectAxis axis, int cell) const;
    /// Of that many cells and the gaps between them.
    float ExtentOf(RectAxis axis, int cells) const { return StartOf(axis, cells) - spacing_[axis]; }

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    int rowCount_ = 2;
    Vector2 totalSize_;
};

void RegisterTiledLayoutGroup(TypeRegistry& types);

}  // namespace Tav

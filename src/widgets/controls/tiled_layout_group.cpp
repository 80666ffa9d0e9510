/*
 * Lays children out in a grid whose row count is fixed and whose columns grow with the content.
 * PlaceTiles assigns cells, and the layout passes turn those cells into sizes and offsets through
 * StartOf and ExtentOf. Placement is computed anew in each pass that needs it, so no list of tiles
 * can go stale between them. Changed settings, children or dimensions only mark the layout for
 * rebuilding.
 */
#include "widgets/controls/tiled_layout_group.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {

using TileType = TiledLayoutElement::TileType;

void TiledLayoutGroup::SetCellSize(Vector2 size) {
    if (Change(cellSize_, size)) SetDirty();
}

void TiledLayoutGroup::SetSpacing(Vector2 spacing) {
    if (Change(spacing_, spacing)) SetDirty();
}

void TiledLayoutGroup::SetRowCount(int count) {
    // Clamped before the comparison, so going from 1 to 0 changes nothing and asks for no rebuild.
    if (Change(rowCount_, std::max(count, 1))) SetDirty();
}

bool TiledLayoutGroup::isRootLayoutGroup() const {
    const SceneNode* parent = sceneNode().parent();
    return !parent || !parent->GetComponent<ILayoutGroup>();
}

void TiledLayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) Layout::MarkForRebuild(rectTransform());
}

void TiledLayoutGroup::OnRectTransformDimensionsChange() {
    if (isRootLayoutGroup()) SetDirty();
}

void TiledLayoutGroup::OnDisable() {
    // Bypasses SetDirty, whose check for an enabled component could swallow this request.
    Layout::MarkForRebuild(rectTransform());
}

void TiledLayoutGroup::CalculateLayoutInputHorizontal() {
    const std::vector<Tile> tiles = PlaceTiles();
    // Columns fill from left to right, so the last tile also ends furthest right. Three columns of
    // 100 with a spacing of 10 are 3 * 110 - 10 = 320 wide.
    totalSize_.x = ExtentOf(HorizontalAxis, tiles.empty() ? 0 : tiles.back().column + tiles.back().columns);
}

void TiledLayoutGroup::CalculateLayoutInputVertical() {
    // Counts every row, including those that no child fills.
    totalSize_.y = ExtentOf(VerticalAxis, rowCount());
}

void TiledLayoutGroup::SetLayoutHorizontal() {
    for (const Tile& tile : PlaceTiles()) {
        tile.child->DriveFromParentEdge(RectEdge::Left, StartOf(HorizontalAxis, tile.column),
                                        ExtentOf(HorizontalAxis, tile.columns));
    }
}

void TiledLayoutGroup::SetLayoutVertical() {
    for (const Tile& tile : PlaceTiles()) {
        tile.child->DriveFromParentEdge(RectEdge::Top, StartOf(VerticalAxis, tile.row),
                                        ExtentOf(VerticalAxis, tile.rows));
    }
}

std::vector<TiledLayoutGroup::Tile> TiledLayoutGroup::PlaceTiles() const {
    std::vector<Tile> tiles;
    int column = 0;
    int row = 0;
    for (RectTransform* child : Layout::ChildrenToLayOut(rectTransform())) {
        const auto* element = child->GetComponent<TiledLayoutElement>();
        const TileType type = element ? element->tileType : TileType::Normal;
        const int rows = type == TileType::Normal ? 1 : rowCount();
        const int columns = type == TileType::Quad ? rowCount() : 1;
        // A tile that doesn't fit below the previous ones starts the next column and leaves the
        // remaining cells empty. With two rows, a Normal takes column 0, row 0, and a Column after
        // it goes to column 1. One step is enough, because only Normal tiles leave a column partly
        // filled.
        if (row + rows > rowCount()) {
            ++column;
            row = 0;
        }
        tiles.push_back({child, column, row, columns, rows});
        row += rows;
        // A full column advances by the tile's own width: with two rows, a Quad at column 2 covers
        // 2 and 3, and the next child starts at 4.
        if (row == rowCount()) {
            column += columns;
            row = 0;
        }
    }
    return tiles;
}

float TiledLayoutGroup::StartOf(RectAxis axis, int cell) const {
    return (cellSize_[axis] + spacing_[axis]) * static_cast<float>(cell);
}

void RegisterTiledLayoutGroup(TypeRegistry& types) {
    types.Enum<TileType>(
        "TileType", {{"Normal", TileType::Normal}, {"Column", TileType::Column}, {"Quad", TileType::Quad}});
    types.Class<TiledLayoutElement, Component>("TiledLayoutElement")
        .Member<&TiledLayoutElement::tileType>("tileType");
    types.Class<TiledLayoutGroup, UIBehaviour>("TiledLayoutGroup")
        .Member<&TiledLayoutGroup::cellSize_>("cellSize")
        .Member<&TiledLayoutGroup::spacing_>("spacing")
        .Member<&TiledLayoutGroup::rowCount_>("rowCount");
}

}  // namespace Tav

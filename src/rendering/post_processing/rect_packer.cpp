/*
 * Turns each rectangle into a block, lets blocks claim free nodes of a tree, and swaps the root
 * for a larger one when no node has room. FitV0 and FitV1 keep one tree and differ only in the
 * rule that picks the direction when both are open. FitV2 follows both directions and picks among
 * the finished layouts. The input keeps its pixel sizes until WriteResult overwrites it at the
 * very end, so everything before that step can still read them.
 */
#include "rendering/post_processing/rect_packer.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/system/engine_log.h"
#include "runtime/base/exceptions.h"

namespace Tav::RectPacker {
namespace {

/// A used node has a rectangle in its corner, and the free areas below and beside it as children.
struct Node {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool used = false;
    std::shared_ptr<Node> down{};
    std::shared_ptr<Node> right{};

    // One factor is widened before multiplying, so 65536 x 65536 does not overflow an int.
    int64_t area() const { return int64_t{w} * h; }
    bool Fits(int maxSize) const { return w <= maxSize && h <= maxSize; }
};
using NodePtr = std::shared_ptr<Node>;

struct Block {
    size_t index;
    int w;  ///< With the border.
    int h;
    NodePtr fit;
};

struct Layout {
    NodePtr root;
    std::vector<Block> blocks;
};

NodePtr NewNode(Node node) {
    return std::make_shared<Node>(std::move(node));
}

// Recurses into the right child and loops down the other, taking the first free node that is large
// enough; an exact fit counts. A used node must have both children, since neither is checked for
// null here.
NodePtr Find(NodePtr node, const Block& block) {
    for (; node->used; node = node->down) {
        if (NodePtr found = Find(node->right, block)) return found;
    }
    return block.w <= node->w && block.h <= node->h ? node : nullptr;
}

// Splits the node it finds: a 4x3 block in a free 10x10 node at 0,0 leaves 10x7 below at 0,3 and
// 6x3 beside it at 4,0. The node keeps its own size, which is why the root's size stays that of
// the whole layout.
bool TryPlace(const NodePtr& root, Block& block) {
    block.fit = Find(root, block);
    if (!block.fit) return false;
    Node& node = *block.fit;
    node.used = true;
    node.down = NewNode({node.x, node.y + block.h, node.w, node.h - block.h});
    node.right = NewNode({node.x + block.w, node.y, node.w - block.w, block.h});
    return true;
}

// The new root counts as used, with the old tree as its right child and a full-width strip as the
// lower one. A 10x10 root and an 8x4 block give a 10x14 root with the strip at 0,10. The block
// must be no wider than the root, or it stays without a place.
void GrowDown(NodePtr& root, Block& block) {
    root = NewNode({0, 0, root->w, root->h + block.h, true, NewNode({0, root->h, root->w, block.h}), root});
    TryPlace(root, block);
}

// Mirror image of GrowDown: the old tree becomes the lower child and the new strip the right one,
// so Find looks in the strip first. The block must be no taller than the root.
void GrowRight(NodePtr& root, Block& block) {
    root = NewNode({0, 0, root->w + block.w, root->h, true, root, NewNode({root->w, 0, block.w, root->h})});
    TryPlace(root, block);
}

/// True when the block found no room and the tree could grow either way: the caller then has to choose.
bool PlaceUnlessOpen(NodePtr& root, Block& block) {
    if (TryPlace(root, block)) return false;
    const bool canGrowDown = block.w <= root->w;
    const bool canGrowRight = block.h <= root->h;
    if (canGrowDown && canGrowRight) return true;
    // Here at most one flag is set. Because the longest sides come first, one side of the root is
    // at least as long as either side of the block, which leaves a way to grow.
    if (canGrowDown) GrowDown(root, block);
    if (canGrowRight) GrowRight(root, block);
    return false;
}

Layout Prepare(std::span<const Rect> rects, int border) {
    Layout layout;
    for (size_t i = 0; i < rects.size(); ++i) {
        // The index survives the sorting and leads the result back to the caller's rectangle. The
        // border is added once per axis, to the right and at the bottom.
        layout.blocks.push_back({i, static_cast<int>(rects[i].width) + border,
                                 static_cast<int>(rects[i].height) + border, nullptr});
    }
    std::ranges::stable_sort(layout.blocks, std::greater(),
                             [](const Block& block) { return std::max(block.w, block.h); });
    // Needs at least one block, so callers return early on empty input. The first block fills this
    // root exactly.
    layout.root = NewNode({0, 0, layout.blocks[0].w, layout.blocks[0].h});
    return layout;
}

Size WriteResult(const Layout& layout, std::span<Rect> rects, int border) {
    // The outermost border is cut off again. Two 10x10 rectangles with a border of 1 become 11x11
    // blocks in a 22x11 root, and the result is 21x10 with one free pixel between them.
    const Size size{layout.root->w - border, layout.root->h - border};
    const Vector2 whole = RectInt{0, 0, size.width, size.height}.ToRect().size();
    for (const Block& block : layout.blocks) {
        if (!block.fit) {
            EngineLog::Error(fmt::format("RectPacker.Fit: block {} ({}x{}) could not be placed", block.index,
                                         block.w - border, block.h - border));
            continue;
        }
        // Only the position comes from the node, because the node may be larger than the block it
        // holds.
        const Rect place = RectInt{block.fit->x, block.fit->y, block.w - border, block.h - border}.ToRect();
        rects[block.index] = {place.x / whole.x, place.y / whole.y, place.width / whole.x,
                              place.height / whole.y};
    }
    return size;
}

/// Places the blocks from `first` on, growing right, and lists each layout that grew down instead. Branches
/// share subtrees, so room that one takes is lost to the other too; no layout overlaps itself.
void FitBranching(Layout& layout, size_t first, std::vector<Layout>& alternatives) {
    for (size_t i = first; i < layout.blocks.size(); ++i) {
        if (!PlaceUnlessOpen(layout.root, layout.blocks[i])) continue;
        // A shallow copy: the nodes below the root are shared, while the copied blocks keep the
        // places found so far and take later ones independently.
        Layout branch{NewNode(*layout.root), layout.blocks};
        GrowDown(branch.root, branch.blocks[i]);
        // The slot is reserved before the recursion, so a layout precedes those that branch from
        // it. It is kept as an index because the recursion may reallocate the vector. With n
        // blocks there can be 2^(n-1) layouts, as the first one never branches.
        const size_t entry = alternatives.size();
        alternatives.emplace_back();
        FitBranching(branch, i + 1, alternatives);
        alternatives[entry] = std::move(branch);
        GrowRight(layout.root, layout.blocks[i]);
    }
}

template <class ChoosesDown>
Size FitSingleTree(std::span<Rect> rects, int border, ChoosesDown choosesDown) {
    if (rects.empty()) return {};
    Layout layout = Prepare(rects, border);
    for (Block& block : layout.blocks) {
        if (!PlaceUnlessOpen(layout.root, block)) continue;
        choosesDown(*layout.root, block) ? GrowDown(layout.root, block) : GrowRight(layout.root, block);
    }
    return WriteResult(layout, rects, border);
}

}  // namespace

Size FitV0(std::span<Rect> rects, int border) {
    // Grows right only once the height has reached the width that this would give. A 10x20 root
    // with a 5x5 block grows right to 15x20; a 10x10 root grows down.
    return FitSingleTree(rects, border, [](const Node& root, const Block& block) {
        return root.w >= root.h + block.h || root.h < root.w + block.w;
    });
}

Size FitV1(std::span<Rect> rects, int maxTextureSize, int border) {
    return FitSingleTree(rects, border, [&](const Node& root, const Block& block) {
        const Node down{0, 0, root.w, root.h + block.h};
        const Node right{0, 0, root.w + block.w, root.h};
        // The limit decides when just one way respects it; otherwise the area does, and a tie goes
        // down. If neither fits, the tree grows all the same, so the result can exceed the limit.
        // Root 10x10 and block 6x3 compare 130 with 160 and grow down.
        if (down.Fits(maxTextureSize) != right.Fits(maxTextureSize)) return down.Fits(maxTextureSize);
        return down.area() <= right.area();
    });
}

Size FitV2(std::span<Rect> rects, int maxTextureSize, int border) {
    if (rects.empty()) return {};
    Layout main = Prepare(rects, border);
    std::vector<Layout> layouts;
    FitBranching(main, 0, layouts);
    layouts.push_back(std::move(main));

    // The root still includes the outer border, so with a border of 1 a limit of 4096 admits
    // results up to 4095. The exception below leaves the rectangles untouched.
    std::erase_if(layouts, [&](const Layout& layout) { return !layout.root->Fits(maxTextureSize); });
    if (layouts.empty()) throw Exception("Result size is more than allowable");
    // Smallest area first, then the least difference between the sides: 20x20 beats 40x10. The
    // earliest layout wins a full tie.
    const auto best = std::ranges::min_element(layouts, {}, [](const Layout& layout) {
        return std::pair(layout.root->area(), std::abs(layout.root->w - layout.root->h));
    });
    return WriteResult(*best, rects, border);
}

}  // namespace Tav::RectPacker

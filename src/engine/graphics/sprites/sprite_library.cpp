/*
 * Registers the loaders of textures and sprites, and places the pixels of sprites on shared pages.
 * Pictures come from files or are drawn from elements by Rasterise; Pack then gives a large one
 * its own texture and puts a smaller one, with a margin, into a cell on a shelf found by ShelfFor.
 * Shelves are rows stacked up a page and filled from left to right.
 */
#include "engine/graphics/sprites/sprite_library.h"

#include "engine/graphics/sprites/svg_document.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/resource_system.h"
#include "engine/resources/resources.h"

namespace Tav {
namespace {

constexpr int kPageSize = 2048;
constexpr int kLargestPacked = 768;
// A pixel of the smallest mip level covers 8 x 8: cells are aligned to those, and keep half of one as a
// margin.
constexpr int kCellAlignment = 8;
constexpr int kCellMargin = 4;

// Adds a margin on both sides and rounds up to the alignment: 100 pixels need 108, which gives a
// cell of 112. The surplus falls on the right and top.
int CellSize(int pixels) {
    return (pixels + 2 * kCellMargin + kCellAlignment - 1) / kCellAlignment * kCellAlignment;
}

Bitmap Rasterise(const AssetElement& element) {
    // The list covers Texture and Sprite elements together, since both are drawn here and a Sprite
    // element may also be loaded as a texture.
    element.AllowOnly({"size", "scale", "border", "pivot", "wrap", "filter", "mipMaps", "outline",
                       "outlineColor", "drop", "fill", "stroke", "stroke-width", "stroke-linecap",
                       "stroke-linejoin"});
    const FieldReader reader;
    return RasteriseShapes(element, reader.Require<Vector2>(element, "size"),
                           reader.Get(element, "scale", 1.0f));
}

Ptr<Asset> LoadTexture(const AssetElement& element) {
    const FieldReader reader;
    const Ptr<Texture2D> texture = MakeTexture(Rasterise(element), reader.Get(element, "mipMaps", true));
    texture->wrapMode = reader.Get(element, "wrap", WrapMode::Clamp);
    texture->filterMode = reader.Get(element, "filter", FilterMode::Bilinear);
    return texture;
}

/// Any sprite can also be had as a texture of its own.
Ptr<Asset> LoadSpriteAsTexture(const std::string& path) {
    ResourceSystem& resources = GetModule<ResourceSystem>();
    const AssetDefinition* definition = resources.index().FindDefinition(path, "Sprite");
    // The shapes are drawn again into a separate texture, so wrapping and filtering do not involve
    // a shared page. Null means that no Sprite is defined at this path.
    return definition ? LoadTexture(resources.Expand(*definition)) : nullptr;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
    Resources::RegisterFileLoader<Texture2D>(
        {".png", ".svg"}, [](const AssetFile& file) { return Texture2D::Decode(file.Read(), true); });
    Resources::RegisterElementLoader<Texture2D>("Texture", LoadTexture);
    Resources::RegisterPathLoader<Texture2D>(LoadSpriteAsTexture);

    // The sprite loaders capture this library, so it must exist for as long as they can be called.
    Resources::RegisterFileLoader<Sprite>(
        {".png", ".svg"}, [this](const AssetFile& file) { return Pack(Bitmap::Decode(file.Read())); });
    Resources::RegisterElementLoader<Sprite>("Sprite", [this](const AssetElement& element) {
        const FieldReader reader;
        const Ptr<Sprite> sprite = Pack(Rasterise(element));
        // Pack sets the size in pixels, which include the element's scale; the authored size
        // replaces it, and the border is in the same units.
        sprite->size = reader.Require<Vector2>(element, "size");
        sprite->border = reader.Get<Vector4>(element, "border");
        sprite->pivot = reader.Get(element, "pivot", sprite->pivot);
        return sprite;
    });
}

Ptr<Sprite> SpriteLibrary::Pack(Bitmap bitmap) {
    if (std::max(bitmap.width, bitmap.height) > kLargestPacked) {
        return Sprite::Create(MakeTexture(std::move(bitmap), true));
    }
    // Defringing comes before padding, so that the margin repeats the corrected edge colours.
    bitmap.Defringe();
    const Bitmap cell = bitmap.Padded(kCellMargin, CellSize(bitmap.width), CellSize(bitmap.height));
    Shelf& shelf = ShelfFor(cell.width, cell.height);
    shelf.page->SetBytes({shelf.free.x, shelf.free.y, cell.width, cell.height}, cell.bytes());
    // The sprite's rectangle leaves out the margin, which is there only for filtering and the
    // smaller mip levels.
    const RectInt place{shelf.free.x + kCellMargin, shelf.free.y + kCellMargin, bitmap.width, bitmap.height};
    shelf.free.x += cell.width;
    shelf.free.width -= cell.width;
    return sprites_.emplace_back(Sprite::Create(shelf.page, place.ToRect()));
}

SpriteLibrary::Shelf& SpriteLibrary::ShelfFor(int width, int height) {
    for (Shelf& shelf : shelves_) {
        // A cell must fit and fill at least two thirds of the height, to limit waste: a shelf 96
        // high takes cells from 64 to 96.
        const bool suits = height <= shelf.free.height && 3 * height >= 2 * shelf.free.height;
        if (suits && width <= shelf.free.width) return shelf;
    }
    // The last shelf is the topmost one on the newest page, and its free area keeps its y and
    // height even when full, so the next shelf starts at their sum. Without shelves, the page size
    // stands for a full page and leads to a new one.
    const int top = shelves_.empty() ? kPageSize : shelves_.back().free.y + shelves_.back().free.height;
    if (top + height <= kPageSize)
        return shelves_.emplace_back(shelves_.back().page, RectInt{0, top, kPageSize, height});
    return shelves_.emplace_back(Make<Texture2D>(kPageSize, kPageSize, TextureFormat::RGBA8, true),
                                 RectInt{0, 0, kPageSize, height});
}

}  // namespace Tav

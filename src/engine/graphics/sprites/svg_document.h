// Turns the SVG shapes inside a `Sprite` or `Texture` element into a picture. On top of plain SVG it knows
// the assets' colour texts, short forms for gradients, and an outline around the whole drawing
// (docs/graphics.md).
#pragma once

#include "engine/graphics/sprites/bitmap.h"
#include "engine/resources/asset_element.h"

namespace Tav {

/// Of `size` times `scale` pixels. Fails for an element that the rasteriser would silently leave out.
Bitmap RasteriseShapes(const AssetElement& root, Vector2 size, float scale);

}  // namespace Tav

// Gathers graphics into few draw calls. One moves ahead to join an earlier batch only past graphics that it
// does not overlap, so the picture is that of drawing them one by one.
#pragma once

#include <span>
#include <vector>

#include "engine/canvas/drawing/screen_geometry.h"
#include "runtime/base/object.h"

namespace Tav {

class Material;
class Texture;
struct MeshData;

/// What graphics must share to be drawn together.
struct Brush {
    Ptr<Material> material;
    Ptr<Texture> texture;  ///< Null for a blur, which samples what was drawn before it and shares with none.

    bool operator==(const Brush&) const = default;
    bool isBlur() const { return !texture; }
};

struct Drawable {
    const ScreenGeometry* geometry = nullptr;  ///< Only to be read in the frame it was listed in.
    std::uint64_t stamp = 0;
    Brush brush;
    bool hidesScreen = false;  ///< It is opaque and covers every pixel.

    bool operator==(const Drawable&) const = default;
};

struct Batch {
    Brush brush;
    bool hidesScreen = false;
    int firstIndex = 0;
    int indexCount = 0;
};

/// Replaces the content of `mesh`. What a plain colour hides altogether is left out.
std::vector<Batch> BuildBatches(std::span<const Drawable> drawables, MeshData& mesh);

}  // namespace Tav

// A graphic's triangles as they last went to the screen, kept so that an unchanged graphic costs one
// comparison.
#pragma once

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/vertex_builder.h"

namespace Tav {

struct ScreenGeometry {
    // What it was made with.
    Affine2 toScreen;
    Rect clip;
    Color tint;

    VertexBuilder triangles;  ///< In pixels, tinted and clipped.
    Rect bounds;
    std::uint64_t stamp = 0;  ///< No two contents, of whatever graphic, have the same.
};

}  // namespace Tav

// Merges the shapes of a `Model` element into one mesh with vertex colours (docs/graphics.md). The same text
// always gives the same mesh. Besides uv set 0, set 1 holds each vertex's glow, tint and gloss.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/resources/asset_element.h"

namespace Tav {

/// Fails with file and line for an unknown shape or attribute, and for a model that grows without bound.
MeshData BuildModel(const AssetElement& model);

MeshData BuildUnitCube();
MeshData BuildUnitQuad();

}  // namespace Tav

// From a definition as it was written to the plain tree that loaders read. Expansion always ends: a
// definition that uses itself, or grows without bound, is an error.
#pragma once

#include "engine/resources/asset_index.h"
#include "engine/resources/element_merge.h"

namespace Tav {

/// Applies parameters, constants, conditions, repeats, includes, `use` and the short form of nodes. The
/// result has no `name` attribute of the definition's own.
AssetElement ExpandDefinition(const AssetDefinition& definition, const AssetIndex& index,
                              const ComponentSchema& schema);

}  // namespace Tav

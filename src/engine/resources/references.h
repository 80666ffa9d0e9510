// How a text in an asset finds the node, component or asset it names. A reference that finds nothing fails at
// its location; an empty one is null.
#pragma once

#include <string_view>

#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

class SceneNode;

/// `handle` is a `Handle` of any type. `context` is the node that the reference is written on, or null.
void ResolveHandle(std::string_view reference, TypedPtr handle, SceneNode* context,
                   const AssetLocation& location);

/// `pointer` is a `Ptr` to a class of asset.
void ResolveAsset(std::string_view reference, TypedPtr pointer, const AssetLocation& location);
/// Fails if the asset is not of the pointer's class.
void AssignAsset(const Ptr<Asset>& asset, TypedPtr pointer, const AssetLocation& location);

}  // namespace Tav

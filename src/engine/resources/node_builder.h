// Builds the nodes of a template or a scene from its expanded element.
#pragma once

#include <functional>

#include "engine/resources/element_merge.h"
#include "engine/scene/scene_node.h"

namespace Tav {

/// The components of the type registry.
const ComponentSchema& RegisteredComponents();

/// A tree in no scene, with every field set and `OnLoaded` run. `onCreated`, if given, sees the root when all
/// nodes and components exist but no field is read yet. If anything fails, the tree is destroyed.
SceneNode& BuildNodes(const AssetElement& element, std::string name,
                      const std::function<void(SceneNode&)>& onCreated);

}  // namespace Tav

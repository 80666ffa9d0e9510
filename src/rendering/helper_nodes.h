// The hidden nodes that rendering components make for themselves. Each is a root of its owner's scene, so
// that it is in no one's space and does not outlive that scene.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"

namespace Tav {

SceneNode& CreateHelperNode(std::string name, const Component& owner);
/// Disabled: it renders only on demand.
Camera& CreateHelperCamera(std::string name, const Component& owner);
/// With an empty mesh, on the owner's layer.
MeshRenderer& CreateHelperRenderer(std::string name, const Component& owner, Ptr<Material> material);
/// Destroys the component's node at once. Null is ignored.
void DestroyHelper(Component* helper);

/// Throws if there is no shader of that name.
Ptr<Material> CreateNamedMaterial(std::string_view shaderName, std::string name);

}  // namespace Tav

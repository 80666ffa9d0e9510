/*
 * Creates and destroys the scene nodes, cameras, renderers and materials that other rendering code
 * uses internally. The camera and renderer helpers both build on CreateHelperNode, which hides the
 * node and settles its scene.
 */
#include "rendering/helper_nodes.h"

#include "engine/scene/scene.h"

namespace Tav {

SceneNode& CreateHelperNode(std::string name, const Component& owner) {
    SceneNode& node = SceneNode::Create(std::move(name));
    node.hidden = true;
    Scene* scene = owner.sceneNode().scene();
    // A node is moved only into a loaded scene that it is not already in; otherwise it stays in
    // the scene where it was created.
    if (scene && scene->isLoaded() && scene != node.scene()) Scenes::MoveNodeToScene(node, *scene);
    return node;
}

Camera& CreateHelperCamera(std::string name, const Component& owner) {
    auto& camera = CreateHelperNode(std::move(name), owner).AddComponent<Camera>();
    camera.SetEnabled(false);
    return camera;
}

MeshRenderer& CreateHelperRenderer(std::string name, const Component& owner, Ptr<Material> material) {
    // The name is copied here because the mesh takes it over further down.
    SceneNode& node = CreateHelperNode(name, owner);
    node.SetLayer(owner.sceneNode().layer());
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.sharedMesh = Make<Mesh>();
    renderer.sharedMesh->name = std::move(name);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

void DestroyHelper(Component* helper) {
    if (helper) DestroyImmediate(&helper->sceneNode());
}

Ptr<Material> CreateNamedMaterial(std::string_view shaderName, std::string name) {
    Ptr<Material> material = Material::Create(shaderName);
    material->name = std::move(name);
    return material;
}

}  // namespace Tav

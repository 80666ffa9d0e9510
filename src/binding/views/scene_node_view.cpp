/*
 * Loads templates into the scene and removes the nodes of disposed views, letting a node's own
 * IDestruction component decide how it leaves.
 */
#include "binding/views/scene_node_view.h"

#include "engine/resources/resources.h"
#include "engine/scene/transform.h"

namespace Tav {

void SceneNodeView::OnDispose() {
    binds_.Dispose();
    // A view that does not own its node only undoes the bindings and leaves the node in the scene.
    if (isOwner_) {
        SceneNodeExtension::Destroy(sceneNode_);
    }
}

void SceneNodeExtension::Destroy(SceneNode* sceneNode) {
    if (IDestruction* destruction = sceneNode ? sceneNode->GetComponent<IDestruction>() : nullptr) {
        destruction->Destroy();
    } else {
        Tav::Destroy(sceneNode);
    }
}

SceneNode& TemplateLoader::Load(const std::string& templateName, Transform* parent) {
    if (templateName.empty()) {
        throw ArgumentException("templateName must not be null or empty");
    }
    // The loaded root is only the source for the copy and is not itself changed here.
    const SceneNode* root = Resources::LoadTemplate(templateName);
    if (!root) {
        throw InvalidOperationException("Couldn't load template " + templateName + " from resources");
    }
    return Instantiate(*root, parent ? &parent->sceneNode() : nullptr);
}

}  // namespace Tav

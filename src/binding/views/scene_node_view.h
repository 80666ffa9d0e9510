// Bound nodes, from their template to their removal. Disposing a view undoes its bindings first, and a node
// that it owns then leaves the scene in its own way.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "runtime/base/disposable.h"

namespace Tav {

class IDisposableSceneNode : public virtual IDisposable {
public:
    virtual const Handle<SceneNode>& sceneNode() const = 0;
};

class ISceneNodeView : public IDisposableSceneNode {
public:
    virtual CompositeDisposable& binds() = 0;
};

class SceneNodeView final : public ISceneNodeView, public DisposableObject {
public:
    SceneNodeView(SceneNode* sceneNode, bool isOwner) : isOwner_(isOwner), sceneNode_(sceneNode) {}

    const Handle<SceneNode>& sceneNode() const override { return sceneNode_; }
    CompositeDisposable& binds() override { return binds_; }

private:
    void OnDispose() override;

    bool isOwner_;
    Handle<SceneNode> sceneNode_;
    CompositeDisposable binds_;
};

/// A component that removes its own node.
class IDestruction {
public:
    virtual ~IDestruction() = default;
    virtual void Destroy() = 0;
};

namespace SceneNodeExtension {
/// Through the node's first `IDestruction`, else at the end of the frame. Null is ignored.
void Destroy(SceneNode* sceneNode);
}  // namespace SceneNodeExtension

/// A null parent is the top of the scene.
using TemplateFactory = std::function<SceneNode&(const std::string& templateName, Transform* parent)>;

namespace TemplateLoader {
/// A new instance with the template's local pose and active flag. Throws if there is no such template.
SceneNode& Load(const std::string& templateName, Transform* parent);
}  // namespace TemplateLoader

}  // namespace Tav

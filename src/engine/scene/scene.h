// Scenes are loaded beside each other. One of them is active and receives the nodes that are made without a
// parent. There is always a loaded scene, so there is always an active one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "runtime/tasks/task.h"

namespace Tav {

class Scene : public std::enable_shared_from_this<Scene> {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// False from the moment unloading is asked for.
    bool isLoaded() const { return isLoaded_; }
    const std::vector<SceneNode*>& rootNodes() const { return roots_; }

private:
    friend class SceneNode;
    friend class SceneSystem;

    std::string name_;
    std::vector<SceneNode*> roots_;
    bool isLoaded_ = true;
};

namespace Scenes {

/// In loading order.
std::vector<Ptr<Scene>> loaded();
/// The first loaded scene of that name, or null.
Ptr<Scene> GetByName(std::string_view name);
Ptr<Scene> active();
/// Throws if the scene is not loaded.
void SetActive(const Ptr<Scene>& scene);

/// A new scene without nodes.
Ptr<Scene> Create(std::string name);
/// Builds the scene asset "Scenes/<name>" and awakes its nodes. Throws if it is missing or malformed.
Ptr<Scene> Load(std::string_view name);
/// Loads in the next frame.
Task<Ptr<Scene>> LoadAsync(std::string name);
/// The scene stops counting as loaded at once; its nodes are destroyed at the end of the frame.
void Unload(const Ptr<Scene>& scene);
/// Completes in the frame after the nodes are destroyed.
Task<> UnloadAsync(Ptr<Scene> scene);
/// Makes the node a root of `scene`.
void MoveNodeToScene(SceneNode& node, Scene& scene);

/// The roots of the loaded scenes, then those that are kept across scenes. Hidden ones are left out.
std::vector<SceneNode*> allRootNodes();
/// The first active node of that name, or at that path, in any scene; or null.
SceneNode* FindNode(std::string_view nameOrPath);

/// Every component of kind `T` on an active node of any scene.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> found;
    for (SceneNode* root : allRootNodes()) {
        if (root->activeSelf()) {
            std::vector<T*> below = root->GetComponentsInChildren<T>();
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}

template <class T>
T* FindFirst() {
    for (SceneNode* root : allRootNodes()) {
        if (T* found = root->activeSelf() ? root->GetComponentInChildren<T>() : nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Scenes
}  // namespace Tav

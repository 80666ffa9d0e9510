/*
 * Puts free functions in front of the scene system, which holds the scene lists and does the
 * moving and unloading. Loading is the one longer path: the asset is built under a temporary
 * holder, the holder's children become roots of a new scene, and they are activated together.
 * Searches walk the roots that are not hidden and pass over inactive branches.
 */
#include "engine/scene/scene.h"

#include "engine/resources/resource_system.h"
#include "engine/scene/scene_system.h"

namespace Tav {
namespace {

SceneSystem& System() {
    return GetModule<SceneSystem>();
}

// The path may start at any depth, and a match that fails further down does not end the search.
// For "Turret/Muzzle", a "Turret" without an active "Muzzle" is passed by and its children are
// tried next.
SceneNode* FindActiveNode(SceneNode& node, std::string_view first, std::string_view rest) {
    if (!node.activeSelf()) {
        return nullptr;
    }
    if (node.name() == first) {
        if (SceneNode* found = rest.empty() ? &node : node.Find(rest); found && found->activeInHierarchy()) {
            return found;
        }
    }
    for (SceneNode* child : node.children()) {
        if (SceneNode* found = FindActiveNode(*child, first, rest)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<Ptr<Scene>> Scenes::loaded() {
    return System().scenes();
}

Ptr<Scene> Scenes::GetByName(std::string_view name) {
    const auto found = std::ranges::find(System().scenes(), name, &Scene::name);
    return found == System().scenes().end() ? nullptr : *found;
}

Ptr<Scene> Scenes::active() {
    return System().activeScene();
}

void Scenes::SetActive(const Ptr<Scene>& scene) {
    System().SetActiveScene(scene);
}

Ptr<Scene> Scenes::Create(std::string name) {
    return System().CreateScene(std::move(name));
}

Ptr<Scene> Scenes::Load(std::string_view name) {
    // Built before the scene is created, so that a failure here leaves no empty scene in the list.
    SceneNode& holder = GetModule<ResourceSystem>().BuildScene(name);
    Ptr<Scene> scene = Create(std::string(name));
    // A copy, since Unlink takes each root out of the holder's child list.
    const std::vector<SceneNode*> roots = holder.children();
    for (SceneNode* root : roots) {
        SceneSystem::Unlink(*root);
        SceneSystem::Link(*root, nullptr, scene.get());
    }
    DestroyImmediate(&holder);
    // One call for all roots, so that components awake across the whole scene before the first is
    // enabled.
    System().RefreshActivity(roots);
    return scene;
}

Task<Ptr<Scene>> Scenes::LoadAsync(std::string name) {
    co_await Tasks::NextFrame();
    co_return Load(name);
}

void Scenes::Unload(const Ptr<Scene>& scene) {
    System().UnloadScene(scene);
}

Task<> Scenes::UnloadAsync(Ptr<Scene> scene) {
    Unload(scene);
    co_await Tasks::NextFrame();
    // Asked for between two frames, the nodes are destroyed only at the end of this one.
    while (scene && !scene->rootNodes().empty()) {
        co_await Tasks::NextFrame();
    }
}

void Scenes::MoveNodeToScene(SceneNode& node, Scene& scene) {
    if (!node.scene() || !scene.isLoaded()) {
        throw InvalidOperationException("A node can only move from a scene into a loaded scene");
    }
    if (node.parent() || node.scene() != &scene) {
        // The local pose of a root is its world pose already, so only a child needs its pose
        // converted.
        System().Move(node, nullptr, &scene, node.parent() != nullptr);
    }
}

std::vector<SceneNode*> Scenes::allRootNodes() {
    std::vector<SceneNode*> roots = System().AllRoots();
    std::erase_if(roots, [](const SceneNode* root) { return root->hidden; });
    return roots;
}

SceneNode* Scenes::FindNode(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view rest = slash == nameOrPath.npos ? "" : nameOrPath.substr(slash + 1);
    for (SceneNode* root : allRootNodes()) {
        if (SceneNode* found = FindActiveNode(*root, nameOrPath.substr(0, slash), rest)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Tav

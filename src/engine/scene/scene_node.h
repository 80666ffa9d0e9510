// The tree that everything visible hangs in. A node belongs to a scene, or to a template, where it is never
// active. It always has a transform, and its components and children keep the order they were added in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/handle.h"

namespace Tav {

class Component;
class Scene;
class Transform;
struct NodeEvents;
struct Quaternion;
struct Vector3;

class SceneNode final : public SceneObject {
public:
    /// A new active node under `parent`, or at the top of the active scene.
    static SceneNode& Create(std::string name = "Node", SceneNode* parent = nullptr);

    SceneNode();  ///< Use `Create`.
    ~SceneNode() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// 0 to 31; see `Layers`.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Marks a helper node that a search of the scenes passes over.
    bool hidden = false;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs the awake, enable or disable callbacks of the subtree before it returns, parents first.
    void SetActive(bool active);

    /// Null for the nodes of a template.
    Scene* scene() const { return scene_; }
    Transform& transform() const { return *transform_; }

    SceneNode* parent() const { return parent_; }
    SceneNode& root();
    /// Null makes it a root of its scene. Keeps the world pose, or else the local values.
    void SetParent(SceneNode* parent, bool keepWorldPose = true);
    /// True also for the node itself.
    bool IsChildOf(const SceneNode& ancestor) const;

    /// Copy the list before a loop that adds, moves or immediately destroys children.
    const std::vector<SceneNode*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneNode& GetChild(int index) const;
    /// The descendant at a path of names such as "Turret/Muzzle", or null.
    SceneNode* Find(std::string_view path) const;
    /// The shallowest descendant of that name, or null.
    SceneNode* FindDescendant(std::string_view name) const;
    /// The names from the root down, joined by "/".
    std::string path() const;

    int siblingIndex() const;
    /// Clamps the index.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    /// The transform comes first.
    const std::vector<Ptr<Component>>& components() const { return components_; }

    /// On an active node the component awakes and is enabled before this returns. A kind of `Transform`
    /// replaces the node's transform and takes over its local pose.
    template <class T>
    T& AddComponent() {
        Ptr<T> component = Make<T>();
        AddComponent(component);
        return *component;
    }
    /// For a component that was made and configured beforehand, or made through the type registry.
    Component& AddComponent(Ptr<Component> component);
    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    // `T` is a component class, a base class or an interface. Disabled components are found too.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Reach::Self, true));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return FindAll<T>(Reach::Self, true);
    }
    /// Depth first, starting with this node whether it is active or not.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Reach::Descendants, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return FindAll<T>(Reach::Descendants, includeInactive);
    }
    /// Upwards, starting with this node whether it is active or not.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Reach::Ancestors, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return FindAll<T>(Reach::Ancestors, includeInactive);
    }

    /// The streams behind `node_streams.h`, made on first use.
    NodeEvents& events();

    std::string ToString() const override;

private:
    friend class SceneSystem;
    friend class NodeCopier;

    enum class Reach { Self, Descendants, Ancestors };
    using ComponentCast = void* (*)(Component*);

    template <class T>
    static void* CastComponent(Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    std::vector<T*> FindAll(Reach reach, bool includeInactive) const {
        std::vector<void*> found;
        Collect(&CastComponent<T>, reach, includeInactive, found);
        std::vector<T*> typed(found.size());
        for (size_t i = 0; i < found.size(); ++i) {
            typed[i] = static_cast<T*>(found[i]);
        }
        return typed;
    }
    void* FindFirst(ComponentCast cast, Reach reach, bool includeInactive) const;
    void Collect(ComponentCast cast, Reach reach, bool includeInactive, std::vector<void*>& found) const;
    void RequireAlive() const;
    std::vector<SceneNode*>* siblings() const;

    std::string name_;
    SceneNode* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<SceneNode*> children_;
    std::vector<Ptr<Component>> components_;
    std::unique_ptr<NodeEvents> events_;
    int32_t ownerIndex_ = -1;  ///< Place in the scene system's list of living nodes.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

/// Copies a template or a live subtree under `parent`, or to the top of the active scene. The copy has the
/// source's name, local pose, active flags and registered fields; references into the subtree point into the
/// copy. If it is active, it awakes before this returns.
SceneNode& Instantiate(const SceneNode& source, SceneNode* parent = nullptr);

/// As above, but the copy is placed at a world pose before it awakes.
SceneNode& Instantiate(const SceneNode& source, const Vector3& position, const Quaternion& rotation,
                       SceneNode* parent = nullptr);

/// Copies the node of `source` and returns the copy's matching component.
Component& InstantiateComponent(const Component& source, SceneNode* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& source, SceneNode* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(source, parent));
}

/// Destroys a node with its subtree, or a component, at the end of the frame in which `delay` seconds of
/// scaled time have passed. It runs on until then, though with no delay the canvas shows it no more. Null and
/// destroyed objects are ignored.
void Destroy(SceneObject* object, float delay = 0);
void DestroyImmediate(SceneObject* object);

/// Moves the node's root to a scene that is never unloaded.
void KeepAcrossScenes(SceneNode& node);

}  // namespace Tav

// Behaviour attached to a scene node. Callbacks run on the main thread in this order: awake, enable, start,
// update and late update, disable, destroy. An exception that escapes one is logged and stops nothing else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_node.h"

namespace Tav {

class Routine;
struct ComponentExtras;

/// Names a routine started on a component; 0 is none.
using RoutineId = uint64_t;

/// A component is default-constructible and does no scene work in its constructor: it has no node yet.
/// Its registered fields are its settings: they are read from XML and carried over to copies.
class Component : public SceneObject {
public:
    Component();
    ~Component() override;

    /// Throws once the node is destroyed.
    SceneNode& sceneNode() const { return node_ ? *node_ : ThrowDetached(); }
    Transform& transform() const { return sceneNode().transform(); }
    const std::string& name() const { return sceneNode().name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True from just before `OnEnable` until just before `OnDisable`.
    bool isActiveAndEnabled() const { return isRunning_; }

    template <class T>
    T* GetComponent() const {
        return sceneNode().GetComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return sceneNode().GetComponents<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return sceneNode().GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return sceneNode().GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return sceneNode().GetComponentInParent<T>(includeInactive);
    }

    /// Runs the first step at once. The routine ends with the component, or when the node is deactivated;
    /// disabling the component does not end it. On an inactive node it logs an error and returns 0.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    /// Called by whoever wrote registered fields of a live component directly, as a clip does.
    virtual void OnFieldsChanged() {}

    std::string ToString() const override;

protected:
    /// The place to add components that this one needs. Runs before fields are read from XML; not for copies.
    virtual void OnAttached() {}
    /// Fields and references are set throughout the subtree. Runs for templates and inactive nodes too, and
    /// again for each copy. An exception fails the load, with the element's file and line.
    virtual void OnLoaded() {}

    /// Once, when the node is first active, whether or not the component is enabled.
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after `OnAwake`. Handles to the component and its node still work.
    virtual void OnDestroy() {}

    /// The node or one of its ancestors got another parent. Only for components that have awoken.
    virtual void OnParentChanged() {}
    /// A direct child was added, removed or reordered. Only for components that have awoken.
    virtual void OnChildrenChanged() {}

    /// For every component that has awoken and whose node is active.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class SceneNode;
    friend class SceneSystem;
    friend class NodeCopier;
    friend class Transform;

    // Override these freely. They are private because the default takes the component off the frame's list.
    virtual void OnUpdate() { hasUpdate_ = false; }
    virtual void OnLateUpdate() { hasLateUpdate_ = false; }

    [[noreturn]] SceneNode& ThrowDetached() const;

    SceneNode* node_ = nullptr;
    std::unique_ptr<ComponentExtras> extras_;  ///< Made on first use.
    int32_t updateIndex_ = -1;                 ///< Place in the scene system's list, or -1.
    int32_t lateUpdateIndex_ = -1;
    int32_t startIndex_ = -1;
    bool enabled_ = true;
    bool isAwake_ = false;
    bool isRunning_ = false;
    bool isStarted_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace Tav

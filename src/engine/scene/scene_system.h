// The module that owns every node and scene and runs the components' callbacks. For the engine's own use.
//
// Callbacks may do anything to the tree, so every walk that runs them works on a list taken beforehand and
// looks at each entry's state afresh. Entries cannot dangle: the destroyed stay in memory until the frame
// ends.
#pragma once

#include <span>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Tav {

class SceneSystem final : public EngineModule {
public:
    SceneSystem();

    void OnPhase(FramePhase phase) override;
    /// Destroys every node, those of templates last.
    void DestroyEverything();

    const std::vector<Ptr<Scene>>& scenes() const { return scenes_; }
    const Ptr<Scene>& activeScene() const { return activeScene_; }
    Scene& persistentScene() const { return *persistentScene_; }
    void SetActiveScene(const Ptr<Scene>& scene);
    Ptr<Scene> CreateScene(std::string name);
    void UnloadScene(const Ptr<Scene>& scene);
    /// Hidden ones included.
    std::vector<SceneNode*> AllRoots() const;

    // Building a tree. None of these four runs a callback.

    /// A node in no scene and without a parent.
    SceneNode& NewNode(std::string name, Ptr<Transform> transform);
    static void Attach(SceneNode& node, Ptr<Component> component);
    /// Makes an unlinked node the last child of `parent` or, without one, the last root of `scene`.
    static void Link(SceneNode& node, SceneNode* parent, Scene* scene);
    static void Unlink(SceneNode& node);

    static void NotifyAttached(Component& component) { component.OnAttached(); }
    static void NotifyLoaded(Component& component) { component.OnLoaded(); }
    static void NotifyChildrenChanged(SceneNode* node);

    /// Brings the subtrees' activity in line with their flags and places, running callbacks where it changes.
    void RefreshActivity(std::span<SceneNode* const> roots);
    void RefreshActivity(SceneNode& root);
    /// Awakes, enables or disables the component as its state asks for.
    void RefreshActivity(Component& component);

    void AddComponent(SceneNode& node, Ptr<Component> component);
    void Move(SceneNode& node, SceneNode* parent, Scene* scene, bool keepWorldPose);

    void DestroyLater(SceneObject& object, float delay);
    void DestroyNow(SceneObject& object);

    void AnnouncePause(bool paused);
    void AnnounceFocus(bool focused);

    static ComponentExtras& ExtrasOf(Component& component);

private:
    /// Components in the order they joined. Leaving makes a hole, so that a walk in progress keeps its place.
    class CallList {
    public:
        explicit CallList(int32_t Component::* index) : index_(index) {}
        void Add(Component& component);
        void Remove(Component& component);
        size_t size() const { return entries_.size(); }
        Component* operator[](size_t at) const { return entries_[at]; }
        void CloseHoles();

    private:
        int32_t Component::* index_;
        std::vector<Component*> entries_;
        bool hasHoles_ = false;
    };

    struct PendingDestruction {
        Handle<SceneObject> object;
        double time = 0;
    };

    static void SetScene(SceneNode& node, Scene* scene);
    static void UpdateActiveFlags(SceneNode& node, std::vector<SceneNode*>& changed);
    static void CollectAwake(const SceneNode& node, bool activeOnly, std::vector<Component*>& found);
    void Announce(void (Component::*callback)(bool), bool value);

    void Awake(Component& component);
    void JoinFrameLists(Component& component);
    void ReplaceTransform(SceneNode& node, Ptr<Transform> transform);

    void RunStarts();
    void RunUpdates(CallList& list, void (Component::*callback)(), bool Component::* isWanted);
    void RunDestructions();

    void DestroyNode(SceneNode& node);
    void DestroyComponent(Component& component);
    void RunLastCallbacks(SceneNode& node);
    void RunLastCallbacks(Component& component);
    void Bury(SceneNode& node);
    void Bury(Component& component);

    std::vector<Ptr<SceneNode>> nodes_;
    std::vector<Ptr<Scene>> scenes_;
    std::vector<Ptr<Scene>> unloadingScenes_;
    Ptr<Scene> activeScene_;
    Ptr<Scene> persistentScene_;
    CallList starts_{&Component::startIndex_};
    CallList updates_{&Component::updateIndex_};
    CallList lateUpdates_{&Component::lateUpdateIndex_};
    std::vector<PendingDestruction> pendingDestructions_;
};

}  // namespace Tav

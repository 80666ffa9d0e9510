/*
 * Drives the life of nodes and components: it owns the nodes, keeps the scene lists, and runs
 * awake, start, update and destruction callbacks by frame phase. Changes to the tree end in
 * RefreshActivity, which first settles the active flags and then brings each component in line
 * with them. Destruction has two passes: RunLastCallbacks while the subtree is still whole, then
 * Bury, which cuts the links without calling anyone. Callbacks may change the tree at any point,
 * so loops walk copies or lists with holes, and state is set before the callback that reports it.
 */
#include "engine/scene/scene_system.h"

#include <utility>

#include "engine/scene/node_events.h"
#include "engine/system/guarded.h"
#include "engine/system/time.h"
#include "runtime/base/release_queue.h"

namespace Tav {
namespace {

// A snapshot of raw pointers, so that callbacks may add or remove components during a loop. Loops
// still read isDying_ of a component that a callback has destroyed, which is why destroyed objects
// are parked in the release queue instead of being dropped at once.
std::vector<Component*> ComponentsOf(const SceneNode& node) {
    std::vector<Component*> components;
    components.reserve(node.components().size());
    for (const Ptr<Component>& component : node.components()) {
        components.push_back(component.get());
    }
    return components;
}

}  // namespace

// The component itself stores its place in the list, in the field that index_ points to; a
// negative value means it is absent. This makes a second Add harmless and lets Remove work without
// a search.
void SceneSystem::CallList::Add(Component& component) {
    if (component.*index_ < 0) {
        component.*index_ = static_cast<int32_t>(entries_.size());
        entries_.push_back(&component);
    }
}

// Leaves a null instead of closing the gap, because a pass may be walking the list by index at
// this moment.
void SceneSystem::CallList::Remove(Component& component) {
    if (component.*index_ >= 0) {
        entries_[static_cast<size_t>(std::exchange(component.*index_, -1))] = nullptr;
        hasHoles_ = true;
    }
}

// Called after a pass, when no index is in use. In [A, null, B], B moves from place 2 to 1, so the
// stored places must be written again.
void SceneSystem::CallList::CloseHoles() {
    if (std::exchange(hasHoles_, false)) {
        std::erase(entries_, nullptr);
        for (size_t at = 0; at < entries_.size(); ++at) {
            entries_[at]->*index_ = static_cast<int32_t>(at);
        }
    }
}

// The persistent scene stays out of scenes_, so it can be neither unloaded nor made active. "Main"
// gives the system its first loaded scene, and UnloadScene refuses to remove the last one.
SceneSystem::SceneSystem() : persistentScene_(Make<Scene>("Persistent")) {
    activeScene_ = CreateScene("Main");
}

void SceneSystem::OnPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Start: RunStarts(); break;
        case FramePhase::Update: RunUpdates(updates_, &Component::OnUpdate, &Component::hasUpdate_); break;
        case FramePhase::LateUpdate:
            // What this frame made is started before it is first drawn.
            RunStarts();
            RunUpdates(lateUpdates_, &Component::OnLateUpdate, &Component::hasLateUpdate_);
            break;
        case FramePhase::Cleanup: RunDestructions(); break;
        default: break;
    }
}

void SceneSystem::RunStarts() {
    // The size is read anew each time, so components that join during the pass are started in it
    // too.
    for (size_t at = 0; at < starts_.size(); ++at) {
        if (Component* component = starts_[at]) {
            starts_.Remove(*component);
            component->isStarted_ = true;
            // Joins before OnStart runs: if OnStart disables the component, that takes it off the
            // lists again. Joining afterwards would leave a disabled component being updated.
            JoinFrameLists(*component);
            Guarded([&] { component->OnStart(); });
        }
    }
    starts_.CloseHoles();
}

void SceneSystem::RunUpdates(CallList& list, void (Component::*callback)(), bool Component::* isWanted) {
    // The count is fixed at the start, so a component that joins during the pass waits for the
    // next one. That includes one that was switched off and on again, since it rejoins at the end.
    for (size_t at = 0, count = list.size(); at < count; ++at) {
        if (Component* component = list[at]) {
            Guarded([&] { (component->*callback)(); });
            // A flag that is false after the call takes the component off the list, and
            // JoinFrameLists does not put it back while the flag stays false.
            if (!(component->*isWanted)) {
                list.Remove(*component);
            }
        }
    }
    list.CloseHoles();
}

void SceneSystem::JoinFrameLists(Component& component) {
    // An unstarted component waits in starts_ alone, so no update can come before its OnStart.
    // RunStarts calls this again once it is started.
    if (!component.isStarted_) {
        starts_.Add(component);
        return;
    }
    if (component.hasUpdate_) {
        updates_.Add(component);
    }
    if (component.hasLateUpdate_) {
        lateUpdates_.Add(component);
    }
}

void SceneSystem::SetActiveScene(const Ptr<Scene>& scene) {
    // Null, the persistent scene and a scene being unloaded are not in the list, so they all
    // throw.
    if (std::ranges::find(scenes_, scene) == scenes_.end()) {
        throw ArgumentException("Only a loaded scene can be the active one");
    }
    activeScene_ = scene;
}

Ptr<Scene> SceneSystem::CreateScene(std::string name) {
    return scenes_.emplace_back(Make<Scene>(std::move(name)));
}

void SceneSystem::UnloadScene(const Ptr<Scene>& scene) {
    const auto found = std::ranges::find(scenes_, scene);
    // A scene that is already being unloaded is ignored here, so asking twice does no harm.
    if (found == scenes_.end()) {
        return;
    }
    if (scenes_.size() == 1) {
        throw InvalidOperationException("The last loaded scene cannot be unloaded");
    }
    scene->isLoaded_ = false;
    // Stored before the erase, because the list may hold the last reference to the scene. The
    // nodes stay active until RunDestructions, but AllRoots no longer lists them.
    unloadingScenes_.push_back(scene);
    scenes_.erase(found);
    if (!activeScene_->isLoaded_) {
        activeScene_ = scenes_.front();
    }
}

std::vector<SceneNode*> SceneSystem::AllRoots() const {
    std::vector<SceneNode*> roots;
    for (const Ptr<Scene>& scene : scenes_) {
        roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
    }
    roots.insert(roots.end(), persistentScene_->roots_.begin(), persistentScene_->roots_.end());
    return roots;
}

// The new node is in no scene and inactive until the caller links it and refreshes its activity.
// Its transform is attached first, and ReplaceTransform relies on finding it at the front.
SceneNode& SceneSystem::NewNode(std::string name, Ptr<Transform> transform) {
    SceneNode& node = *nodes_.emplace_back(Make<SceneNode>());
    // The node's place in the owning list, which lets Bury remove it without a search.
    node.ownerIndex_ = static_cast<int32_t>(nodes_.size()) - 1;
    node.name_ = std::move(name);
    node.transform_ = transform.get();
    node.components_.reserve(4);
    Attach(node, std::move(transform));
    return node;
}

void SceneSystem::Attach(SceneNode& node, Ptr<Component> component) {
    component->node_ = &node;
    node.components_.push_back(std::move(component));
}

// Expects a node that is in no sibling list. Parent and scene are set first, because siblings()
// picks the list from them; with neither, the node becomes the root of a template. No callback
// runs here.
void SceneSystem::Link(SceneNode& node, SceneNode* parent, Scene* scene) {
    node.parent_ = parent;
    SetScene(node, parent ? parent->scene_ : scene);
    if (std::vector<SceneNode*>* siblings = node.siblings()) {
        siblings->push_back(&node);
    }
    node.transform_->Invalidate();
}

// The list is looked up while parent_ is still set. The scene is left as it is, so that Link can
// tell whether it changes.
void SceneSystem::Unlink(SceneNode& node) {
    if (std::vector<SceneNode*>* siblings = node.siblings()) {
        std::erase(*siblings, &node);
    }
    node.parent_ = nullptr;
}

void SceneSystem::SetScene(SceneNode& node, Scene* scene) {
    // A subtree shares one scene, so if this node has the right one already, its descendants do
    // too.
    if (node.scene_ != scene) {
        node.scene_ = scene;
        for (SceneNode* child : node.children_) {
            SetScene(*child, scene);
        }
    }
}

void SceneSystem::NotifyChildrenChanged(SceneNode* node) {
    if (!node || node->isDying_) {
        return;
    }
    for (Component* component : ComponentsOf(*node)) {
        if (component->isAwake_ && !component->isDying_) {
            Guarded([&] { component->OnChildrenChanged(); });
        }
    }
}

void SceneSystem::UpdateActiveFlags(SceneNode& node, std::vector<SceneNode*>& changed) {
    const bool placeIsActive = node.parent_ ? node.parent_->activeInHierarchy_ : node.scene_ != nullptr;
    const bool active = placeIsActive && node.activeSelf_ && !node.isDying_;
    // If this node's state stays the same, nothing below it can change through it, and the subtree
    // is skipped. A child with its own flag off thus shields its descendants when the parent is
    // switched on. Parents enter the list before their children.
    if (active != node.activeInHierarchy_) {
        node.activeInHierarchy_ = active;
        changed.push_back(&node);
        for (SceneNode* child : node.children_) {
            UpdateActiveFlags(*child, changed);
        }
    }
}

void SceneSystem::RefreshActivity(SceneNode& root) {
    SceneNode* const roots[] = {&root};
    RefreshActivity(roots);
}

// The flags of all roots are settled before the first callback, so callbacks see the final state
// of the whole group. The later steps read the flags again instead of using remembered values, so
// a change made inside a callback is not undone. Streams come last, when the components have been
// switched.
void SceneSystem::RefreshActivity(std::span<SceneNode* const> roots) {
    std::vector<SceneNode*> nodes;
    for (SceneNode* root : roots) {
        UpdateActiveFlags(*root, nodes);
    }
    std::vector<Component*> components;
    for (const SceneNode* node : nodes) {
        for (const Ptr<Component>& component : node->components_) {
            components.push_back(component.get());
        }
    }
    // All awake before any is enabled, so that enabling may rely on the whole subtree.
    for (Component* component : components) {
        Awake(*component);
    }
    for (Component* component : components) {
        RefreshActivity(*component);
    }
    for (SceneNode* node : nodes) {
        if (node->events_) {
            node->events_->AnnounceActivity(node->activeInHierarchy_);
        }
    }
}

void SceneSystem::Awake(Component& component) {
    // The dying test must come before node_ is read, because a component buried by an earlier
    // callback has no node.
    if (!component.isAwake_ && !component.isDying_ && component.node_->activeInHierarchy_) {
        // Set first, so that a refresh from within OnAwake does not call it again.
        component.isAwake_ = true;
        Guarded([&] { component.OnAwake(); });
    }
}

void SceneSystem::RefreshActivity(Component& component) {
    // A component that is not attached yet, or is buried, has no activity to work out.
    if (!component.node_) {
        return;
    }
    // Awakes even a disabled component, as long as its node is active.
    Awake(component);
    const bool mayRun = !component.isDying_ && component.node_->activeInHierarchy_;
    const bool shouldRun = mayRun && component.enabled_;
    if (shouldRun != component.isRunning_) {
        // The flag and the lists are updated before the callback, so an OnEnable that disables the
        // component again finds a consistent state and its removal holds.
        component.isRunning_ = shouldRun;
        if (shouldRun) {
            JoinFrameLists(component);
            Guarded([&] { component.OnEnable(); });
        } else {
            starts_.Remove(component);
            updates_.Remove(component);
            lateUpdates_.Remove(component);
            Guarded([&] { component.OnDisable(); });
        }
    }
    // Disabling the component alone leaves its routines running; they stop when the node is
    // inactive or the component is dying.
    if (!mayRun && component.extras_) {
        component.StopAllRoutines();
    }
}

void SceneSystem::AddComponent(SceneNode& node, Ptr<Component> component) {
    if (!component || component->node_ || component->isDestroyed()) {
        throw ArgumentException("Only a new component can be added to a node");
    }
    // Taken before the pointer is moved away.
    Component& added = *component;
    if (Ptr<Transform> transform = As<Transform>(component)) {
        ReplaceTransform(node, std::move(transform));
    } else {
        Attach(node, std::move(component));
    }
    // Both calls come before the refresh, so they precede OnAwake.
    added.OnAttached();
    added.OnLoaded();
    RefreshActivity(added);
}

void SceneSystem::ReplaceTransform(SceneNode& node, Ptr<Transform> transform) {
    Transform& old = *node.transform_;
    // The old transform hears its last callbacks while it is still attached, because Bury clears
    // its node. DestroyComponent cannot be used, as it refuses a node's transform.
    RunLastCallbacks(old);
    old.Invalidate();
    transform->CopyLocalPose(old);
    transform->worldVersion_ = old.worldVersion_;
    transform->node_ = &node;
    node.transform_ = transform.get();
    Bury(old);
    // The new transform takes over the front slot. Attach would append it, and the transform would
    // no longer be the first component.
    ReleaseQueue::Park(std::exchange(node.components_.front(), std::move(transform)));
    node.transform_->OnLocalPositionSet();
}

void SceneSystem::Move(SceneNode& node, SceneNode* parent, Scene* scene, bool keepWorldPose) {
    if (node.isDying_) {
        return;
    }
    SceneNode* const oldParent = node.parent_;
    Transform& transform = *node.transform_;
    // The world pose depends on the parent, so it is read before the node is unlinked.
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    Vector3 scale = transform.worldScale();

    Unlink(node);
    Link(node, parent, scene);
    if (keepWorldPose) {
        const Vector3 inherited = parent ? parent->transform_->worldScale() : Vector3::one;
        for (int axis = 0; axis < 3; ++axis) {
            // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3.
            // Where the parent's is 0 no division is possible, and the local value stays.
            scale[axis] = inherited[axis] == 0 ? transform.localScale_[axis] : scale[axis] / inherited[axis];
        }
        transform.SetLocalScale(scale);
        transform.SetPositionAndRotation(position, rotation);
    }
    transform.OnReparented(keepWorldPose);

    std::vector<Component*> moved;
    // Collected before the refresh, so components that first awake through the move do not also
    // hear that their parent changed. Inactive nodes count, as their components may have awoken
    // earlier.
    CollectAwake(node, false, moved);
    RefreshActivity(node);
    for (Component* component : moved) {
        if (!component->isDying_) {
            Guarded([&] { component->OnParentChanged(); });
        }
    }
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent);
}

void SceneSystem::CollectAwake(const SceneNode& node, bool activeOnly, std::vector<Component*>& found) {
    // Nothing below an inactive node is active, so the whole branch can be left out.
    if (activeOnly && !node.activeInHierarchy_) {
        return;
    }
    for (const Ptr<Component>& component : node.components_) {
        if (component->isAwake_) {
            found.push_back(component.get());
        }
    }
    for (const SceneNode* child : node.children_) {
        CollectAwake(*child, activeOnly, found);
    }
}

// Reaches awake components on active nodes, disabled ones included. They are collected first,
// since a callback may change the tree.
void SceneSystem::Announce(void (Component::*callback)(bool), bool value) {
    std::vector<Component*> components;
    for (const SceneNode* root : AllRoots()) {
        CollectAwake(*root, true, components);
    }
    for (Component* component : components) {
        if (!component->isDying_) {
            Guarded([&] { (component->*callback)(value); });
        }
    }
}

void SceneSystem::AnnouncePause(bool paused) {
    Announce(&Component::OnApplicationPause, paused);
}

void SceneSystem::AnnounceFocus(bool focused) {
    Announce(&Component::OnApplicationFocus, focused);
}

ComponentExtras& SceneSystem::ExtrasOf(Component& component) {
    if (!component.extras_) {
        component.extras_ = std::make_unique<ComponentExtras>();
    }
    return *component.extras_;
}

void SceneSystem::DestroyLater(SceneObject& object, float delay) {
    // With a delay of 2 at time 10, the object goes in the first cleanup at time 12 or later. Zero
    // and negative delays are due in the next cleanup.
    const bool isDue = !(delay > 0);  // A NaN delay is none.
    pendingDestructions_.push_back({&object, Time::timeAsDouble() + (isDue ? 0 : delay)});
    // The old value is tested so that repeated requests notify the parent only once. A delayed
    // request does not mark the object.
    if (isDue && !std::exchange(object.isDoomed_, true)) {
        // Layout groups leave it out from now on, as the canvas does, so its place closes in this frame.
        if (auto* node = dynamic_cast<SceneNode*>(&object)) {
            NotifyChildrenChanged(node->parent_);
        }
    }
}

void SceneSystem::RunDestructions() {
    const double now = Time::timeAsDouble();
    // Destruction may ask for more of it, which then belongs to this frame too.
    for (bool didAny = true; didAny;) {
        didAny = false;
        // The list is taken out before the walk, so requests made by callbacks land in a fresh one
        // and are met in the next round. Entries that are not due go back without asking for
        // another round, which lets the loop end. Entries whose object is already gone are
        // dropped.
        for (PendingDestruction& pending : std::exchange(pendingDestructions_, {})) {
            if (pending.object && pending.time <= now) {
                Guarded([&] { DestroyNow(*pending.object); });
                didAny = true;
            } else if (pending.object) {
                pendingDestructions_.push_back(std::move(pending));
            }
        }
        for (const Ptr<Scene>& scene : std::exchange(unloadingScenes_, {})) {
            // Takes the front root again each time, because callbacks may add or remove roots.
            while (!scene->roots_.empty()) {
                DestroyNode(*scene->roots_.front());
            }
            didAny = true;
        }
    }
}

void SceneSystem::DestroyEverything() {
    RunDestructions();
    // The roots are listed again after each round, because callbacks may have made new nodes.
    for (std::vector<SceneNode*> roots = AllRoots(); !roots.empty(); roots = AllRoots()) {
        for (SceneNode* root : roots) {
            DestroyNode(*root);
        }
    }
    // What is left hangs in none of those scenes, such as templates. Going through the root
    // destroys a whole tree at a time.
    while (!nodes_.empty()) {
        DestroyNode(nodes_.back()->root());
    }
    pendingDestructions_.clear();
}

void SceneSystem::DestroyNow(SceneObject& object) {
    if (auto* node = dynamic_cast<SceneNode*>(&object)) {
        DestroyNode(*node);
    } else {
        DestroyComponent(static_cast<Component&>(object));
    }
}

void SceneSystem::DestroyNode(SceneNode& node) {
    if (node.isDying_) {
        return;
    }
    RunLastCallbacks(node);
    // A callback may have destroyed an ancestor, which buries this node as well; then there is
    // nothing left to unlink.
    if (!node.isDestroyed()) {
        SceneNode* const parent = node.parent_;
        Unlink(node);
        Bury(node);
        // Told last, when the parent's child list no longer contains the node.
        NotifyChildrenChanged(parent);
    }
}

void SceneSystem::DestroyComponent(Component& component) {
    if (component.isDying_ || !component.node_) {
        return;
    }
    // Taken now, because Bury clears the component's link to its node.
    SceneNode& node = *component.node_;
    if (&component == node.transform_) {
        throw InvalidOperationException("A transform is destroyed only with its node");
    }
    RunLastCallbacks(component);
    Bury(component);
    const auto owner = std::ranges::find(node.components_, &component, &Ptr<Component>::get);
    ReleaseQueue::Park(std::move(*owner));
    node.components_.erase(owner);
}

void SceneSystem::RunLastCallbacks(SceneNode& node) {
    // Set first, which makes the refresh switch off the whole subtree and keeps Move from taking
    // the node elsewhere. OnDisable therefore runs throughout the subtree before the first
    // OnDestroy, and OnDestroy runs on parents before children.
    node.isDying_ = true;
    RefreshActivity(node);
    for (Component* component : ComponentsOf(node)) {
        RunLastCallbacks(*component);
    }
    if (node.events_) {
        node.events_->AnnounceDestruction();
    }
    // A child that a callback has moved away by now lives on.
    for (SceneNode* child : std::vector(node.children_)) {
        if (child->parent_ == &node && !child->isDying_) {
            RunLastCallbacks(*child);
        }
    }
}

void SceneSystem::RunLastCallbacks(Component& component) {
    // The exchange lets these callbacks run once, even if a callback asks for the destruction
    // again.
    if (std::exchange(component.isDying_, true)) {
        return;
    }
    RefreshActivity(component);
    // A component that never awoke gets no OnDestroy, nor does one that was buried during
    // OnDisable. Its subscriptions are disposed in either case, after OnDestroy.
    if (component.isAwake_ && !component.isDestroyed()) {
        Guarded([&] { component.OnDestroy(); });
    }
    if (component.extras_) {
        Guarded([&] { component.extras_->disposables.Dispose(); });
    }
}

void SceneSystem::Bury(SceneNode& node) {
    // The list is emptied as a whole, so the children need no Unlink of their own.
    for (SceneNode* child : std::exchange(node.children_, {})) {
        Bury(*child);
    }
    for (const Ptr<Component>& component : node.components_) {
        Bury(*component);
    }
    node.isDying_ = true;
    // Cuts the handles off from the node, while the object itself lives on in the release queue.
    node.slot_->object = nullptr;
    node.parent_ = nullptr;
    node.scene_ = nullptr;

    const auto index = static_cast<size_t>(node.ownerIndex_);
    // The last node fills the gap: burying A in [A, B, C] gives C the index 0 and leaves [C, B].
    // If the node is itself the last, the swap changes nothing and it is simply removed.
    nodes_.back()->ownerIndex_ = node.ownerIndex_;
    std::swap(nodes_[index], nodes_.back());
    ReleaseQueue::Park(std::move(nodes_.back()));
    nodes_.pop_back();
}

void SceneSystem::Bury(Component& component) {
    // The lists hold raw pointers, so the component must be off them before its memory can be
    // released.
    starts_.Remove(component);
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    component.isRunning_ = false;
    component.isDying_ = true;
    component.slot_->object = nullptr;
    component.node_ = nullptr;
}

}  // namespace Tav

/*
 * Holds the node's side of the tree: it checks arguments, answers searches and reads positions
 * among siblings. Changes that can trigger callbacks, such as activity, parent, components and
 * destruction, are handed to the scene system after the checks. Searches for components share two
 * type-erased walks, to which the templates in the header pass a cast.
 */
#include "engine/scene/scene_node.h"

#include "engine/scene/layers.h"
#include "engine/scene/node_events.h"
#include "engine/scene/scene_system.h"
#include "runtime/base/exceptions.h"

namespace Tav {

// Defined here because the header only declares NodeEvents, and the owning pointer needs the full
// type to delete it.
SceneNode::SceneNode() = default;
SceneNode::~SceneNode() = default;

SceneNode& SceneNode::Create(std::string name, SceneNode* parent) {
    if (parent) {
        // Checked before the node is made, so that a failure leaves no stray node behind.
        parent->RequireAlive();
    }
    SceneSystem& system = GetModule<SceneSystem>();
    SceneNode& node = system.NewNode(std::move(name), Make<Transform>());
    // The active scene counts only without a parent; otherwise Link takes the parent's scene,
    // which is null in a template.
    SceneSystem::Link(node, parent, system.activeScene().get());
    system.RefreshActivity(node);
    SceneSystem::NotifyChildrenChanged(parent);
    return node;
}

void SceneNode::RequireAlive() const {
    if (isDestroyed()) {
        throw NullReferenceException(
            fmt::format("The node '{}' has been destroyed, but is still being used", name_));
    }
}

void SceneNode::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        throw ArgumentOutOfRangeException(fmt::format("There is no layer {}", layer));
    }
    layer_ = layer;
}

void SceneNode::SetActive(bool active) {
    RequireAlive();
    if (active != activeSelf_) {
        activeSelf_ = active;
        // Under an inactive parent the node's effective state stays the same, so only its own flag
        // changes and no callback runs.
        GetModule<SceneSystem>().RefreshActivity(*this);
    }
}

SceneNode& SceneNode::root() {
    return parent_ ? parent_->root() : *this;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPose) {
    RequireAlive();
    if (parent == parent_) {
        return;
    }
    if (parent) {
        parent->RequireAlive();
        // IsChildOf is true for the node itself too, so this also rejects a node as its own
        // parent.
        if (parent->IsChildOf(*this)) {
            throw InvalidOperationException(
                fmt::format("The node '{}' cannot become its own descendant", name_));
        }
        if ((parent->scene_ == nullptr) != (scene_ == nullptr)) {
            throw InvalidOperationException("A node cannot move between a template and a scene");
        }
    }
    GetModule<SceneSystem>().Move(*this, parent, scene_, keepWorldPose);
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

SceneNode& SceneNode::GetChild(int index) const {
    return *At(children_, index);
}

SceneNode* SceneNode::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneNode* child : children_) {
        if (child->name_ == path.substr(0, slash)) {
            // Names need not be unique. If the first "Turret" has no "Muzzle", the search goes on
            // to the next sibling called "Turret".
            if (SceneNode* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

SceneNode* SceneNode::FindDescendant(std::string_view name) const {
    // The list serves as a queue, which gives breadth-first order: with children A and B, both are
    // tested before any child of A. It is walked by index because the inserts may move its
    // storage.
    std::vector<SceneNode*> open = children_;
    for (size_t at = 0; at < open.size(); ++at) {
        SceneNode* node = open[at];
        if (node->name_ == name) {
            return node;
        }
        open.insert(open.end(), node->children_.begin(), node->children_.end());
    }
    return nullptr;
}

std::string SceneNode::path() const {
    return parent_ ? parent_->path() + '/' + name_ : name_;
}

// The list that this node is an entry of. The root of a template is in none, which gives null; its
// sibling index then reads as 0 and setting it does nothing.
std::vector<SceneNode*>* SceneNode::siblings() const {
    if (parent_) {
        return &parent_->children_;
    }
    return scene_ ? &scene_->roots_ : nullptr;
}

int SceneNode::siblingIndex() const {
    const std::vector<SceneNode*>* list = siblings();
    return list ? static_cast<int>(std::ranges::find(*list, this) - list->begin()) : 0;
}

void SceneNode::SetSiblingIndex(int index) {
    RequireAlive();
    std::vector<SceneNode*>* list = siblings();
    if (!list) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (const int current = siblingIndex(); index != current) {
        // The index is the final place, counted without the node. Moving A to 2 in [A, B, C]
        // leaves [B, C] and then gives [B, C, A].
        list->erase(list->begin() + current);
        list->insert(list->begin() + index, this);
        SceneSystem::NotifyChildrenChanged(parent_);
    }
}

Component& SceneNode::AddComponent(Ptr<Component> component) {
    RequireAlive();
    // Passed as a copy, since the pointer is still needed for the return value.
    GetModule<SceneSystem>().AddComponent(*this, component);
    return *component;
}

// The loop covers this node and, for Ancestors, the way up; an inactive ancestor is skipped, but
// the climb goes on above it. Going down, an inactive child cuts off its whole subtree. The result
// has been adjusted to the type of the cast and must be converted back to exactly that type.
void* SceneNode::FindFirst(ComponentCast cast, Reach reach, bool includeInactive) const {
    RequireAlive();
    for (const SceneNode* node = this; node; node = reach == Reach::Ancestors ? node->parent_ : nullptr) {
        if (node == this || includeInactive || node->activeSelf_) {
            for (const Ptr<Component>& component : node->components_) {
                if (void* found = cast(component.get())) {
                    return found;
                }
            }
        }
    }
    if (reach == Reach::Descendants) {
        for (const SceneNode* child : children_) {
            if (void* found = includeInactive || child->activeSelf_
                                  ? child->FindFirst(cast, reach, includeInactive)
                                  : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Follows the same rules as FindFirst. The recursion appends to one list, so matches come in
// depth-first order, a node before its children.
void SceneNode::Collect(ComponentCast cast, Reach reach, bool includeInactive,
                        std::vector<void*>& found) const {
    RequireAlive();
    for (const SceneNode* node = this; node; node = reach == Reach::Ancestors ? node->parent_ : nullptr) {
        if (node == this || includeInactive || node->activeSelf_) {
            for (const Ptr<Component>& component : node->components_) {
                if (void* match = cast(component.get())) {
                    found.push_back(match);
                }
            }
        }
    }
    if (reach == Reach::Descendants) {
        for (const SceneNode* child : children_) {
            if (includeInactive || child->activeSelf_) {
                child->Collect(cast, reach, includeInactive, found);
            }
        }
    }
}

NodeEvents& SceneNode::events() {
    RequireAlive();
    if (!events_) {
        // Starts from the present activity. If it started as false on an active node, the next
        // deactivation would look like no change and would not be announced.
        events_ = std::make_unique<NodeEvents>(activeInHierarchy_);
    }
    return *events_;
}

std::string SceneNode::ToString() const {
    return name_ + " (SceneNode)";
}

void Destroy(SceneObject* object, float delay) {
    if (object && !object->isDestroyed()) {
        GetModule<SceneSystem>().DestroyLater(*object, delay);
    }
}

void DestroyImmediate(SceneObject* object) {
    if (object && !object->isDestroyed()) {
        GetModule<SceneSystem>().DestroyNow(*object);
    }
}

void KeepAcrossScenes(SceneNode& node) {
    // The root is moved because a node with a parent belongs to its parent's scene. For a node of
    // a template the move throws, as it has no scene.
    Scenes::MoveNodeToScene(node.root(), GetModule<SceneSystem>().persistentScene());
}

}  // namespace Tav

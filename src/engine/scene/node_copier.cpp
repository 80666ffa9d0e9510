/*
 * Copies a node and everything below it in two passes, then brings the copy to life. `Copy` first
 * builds the nodes and components, noting each counterpart in the original's `copy_`, and then
 * transfers the fields, using these notes to turn references within the subtree to the copies.
 * `Finish` links the result to its parent or the active scene, reports it as loaded and only then
 * lets it become active. What to copy is worked out once per component class and kept as a plan.
 * The notes are cleared after success and failure alike, so that they cannot mislead a later copy.
 */
#include "engine/scene/node_copier.h"

#include "engine/resources/asset.h"
#include "engine/scene/scene_system.h"
#include "runtime/reflection/member_info.h"

namespace Tav {
namespace {

bool IsSetting(const MemberInfo& member) {
    return member.CanWrite() && member.type->CanCopy() && member.type->kind != TypeKind::Reactive;
}

/// Those of the bases come first, as a setter may rely on what they hold.
std::vector<const MemberInfo*> SettingsOf(const TypeInfo& type) {
    std::vector<const MemberInfo*> members = type.AllMembers();
    std::erase_if(members, [](const MemberInfo* member) { return !IsSetting(*member); });
    std::vector<const MemberInfo*> ordered;
    // Moves the last owner's group from the end to the result, which reverses the groups but not
    // the order inside them: D1 D2 B1 becomes B1 D1 D2. Members of one owner must therefore be
    // adjacent.
    while (!members.empty()) {
        const TypeInfo* owner = members.back()->owner;
        const auto first = std::ranges::find(members, owner, &MemberInfo::owner);
        ordered.insert(ordered.end(), first, members.end());
        members.erase(first, members.end());
    }
    return ordered;
}

std::byte* BytesOf(const Component* component) {
    return reinterpret_cast<std::byte*>(const_cast<Component*>(component));
}

void CollectComponents(const SceneNode& node, std::vector<Component*>& found) {
    for (const Ptr<Component>& component : node.components()) {
        found.push_back(component.get());
    }
    for (const SceneNode* child : node.children()) {
        CollectComponents(*child, found);
    }
}

}  // namespace

// `CopyStructure` keeps pointers to plans while others are being added, so the map must not move
// its entries.
const NodeCopier::Plan& NodeCopier::PlanFor(const Component& component) {
    if (const auto known = plans_.find(&typeid(component)); known != plans_.end()) {
        return known->second;
    }
    const TypeInfo& type = DynamicTypeOf(component);
    if (!type.CanCreate() || !type.IsA(TypeOf<Component>())) {
        throw NotSupportedException(fmt::format(
            "{} cannot be copied: its class is not registered as a component", component.ToString()));
    }
    const TypedPtr object{&type, const_cast<void*>(dynamic_cast<const void*>(&component))};
    // The offset leads from the `Component` part to the start of the whole object and is the same
    // for each instance of the class. If the part lies 16 bytes in, the offset is -16, and
    // `CopyStructure` subtracts it from a new object's address to reach the component.
    Plan plan{&type, static_cast<std::byte*>(object.address) - BytesOf(&component), {}};
    for (const MemberInfo* member : SettingsOf(type)) {
        // The enabled flag and the pose are copied directly.
        if (member->owner != &TypeOf<Component>() && member->owner != &TypeOf<Transform>()) {
            // Members without an address get 0, which goes unused: `CopyFields` handles them
            // through `Get` and `Set`.
            const ptrdiff_t offset =
                member->HasAddress()
                    ? static_cast<std::byte*>(member->Address(object).address) - BytesOf(&component)
                    : 0;
            plan.fields.push_back({member, offset, NeedsFixing(*member->type)});
        }
    }
    return plans_[&typeid(component)] = std::move(plan);
}

SceneNode& NodeCopier::Copy(const SceneNode& source) {
    source.RequireAlive();
    SceneSystem& system = GetModule<SceneSystem>();
    std::vector<Pair> pairs;
    pairs.reserve(32);
    try {
        // The whole structure comes before any field, because a field may refer to a node or
        // component further on in the tree, whose copy must be known by then.
        CopyStructure(source, nullptr, system, pairs);
        for (const Pair& pair : pairs) {
            CopyFields(pair);
        }
    } catch (...) {
        DestroyImmediate(source.copy_);
        ForgetCopies(source);
        throw;
    }
    auto& copy = static_cast<SceneNode&>(*source.copy_);
    ForgetCopies(source);
    return copy;
}

void NodeCopier::CopyStructure(const SceneNode& source, SceneNode* parent, SceneSystem& system,
                               std::vector<Pair>& pairs) {
    SceneNode* node = nullptr;
    // The first component must be the transform: it is cast unchecked, and the node is created
    // with it. The later ones are attached to that node.
    for (const Ptr<Component>& original : source.components_) {
        const Plan& plan = PlanFor(*original);
        std::shared_ptr<void> object = plan.type->Create();
        auto* copy = reinterpret_cast<Component*>(static_cast<std::byte*>(object.get()) - plan.objectOffset);
        copy->enabled_ = original->enabled_;
        original->copy_ = copy;
        if (!plan.fields.empty()) {
            pairs.push_back({original.get(), copy, &plan});
        }
        if (node) {
            SceneSystem::Attach(*node, Ptr<Component>(std::move(object), copy));
            continue;
        }
        Ptr<Transform> transform(std::move(object), static_cast<Transform*>(copy));
        transform->CopyLocalPose(*source.transform_);
        node = &system.NewNode(source.name_, std::move(transform));
        source.copy_ = node;
        // The root gets neither parent nor scene here; `Finish` links it.
        SceneSystem::Link(*node, parent, nullptr);
    }
    node->layer_ = source.layer_;
    node->hidden = source.hidden;
    // Written directly; the activity is not refreshed until `Finish`, when the fields are
    // complete.
    node->activeSelf_ = source.activeSelf_;
    node->children_.reserve(source.children_.size());
    for (const SceneNode* child : source.children_) {
        CopyStructure(*child, node, system, pairs);
    }
}

void NodeCopier::CopyFields(const Pair& pair) {
    for (const Field& field : pair.plan->fields) {
        const TypeInfo& type = *field.member->type;
        if (field.member->HasAddress()) {
            void* target = BytesOf(pair.copy) + field.offset;
            type.Copy(target, BytesOf(pair.source) + field.offset);
            if (field.needsFixing) {
                Fix({&type, target});
            }
            continue;
        }
        // The value is fixed before it is set, so that the setter already receives the copy's own
        // references.
        Value value = field.member->Get({pair.plan->type, BytesOf(pair.source) + pair.plan->objectOffset});
        if (field.needsFixing) {
            Fix({&type, value.MutableAddress()});
        }
        field.member->Set({pair.plan->type, BytesOf(pair.copy) + pair.plan->objectOffset}, value);
    }
}

void NodeCopier::ForgetCopies(const SceneNode& source) {
    source.copy_ = nullptr;
    for (const Ptr<Component>& component : source.components_) {
        component->copy_ = nullptr;
    }
    for (const SceneNode* child : source.children_) {
        ForgetCopies(*child);
    }
}

bool NodeCopier::NeedsFixing(const TypeInfo& type) {
    // A type that contains itself is assumed to, until its other members have been looked at.
    const auto [entry, isNew] = needsFixing_.try_emplace(&type, true);
    // For a class that holds a number and a list of itself, the inner lookup gets the assumed
    // true, so the answer stays true. That costs only a walk that changes nothing.
    if (!isNew) {
        return entry->second;
    }
    bool needed = type.Extension<HandleOps>() != nullptr;
    switch (type.kind) {
        case TypeKind::Pointer: needed = !type.element->IsA(TypeOf<Asset>()); break;
        case TypeKind::Optional:
        case TypeKind::List:
        case TypeKind::Map:
        case TypeKind::Pair: needed = NeedsFixing(*type.element); break;
        case TypeKind::Class:
            needed = std::ranges::any_of(
                SettingsOf(type), [&](const MemberInfo* member) { return NeedsFixing(*member->type); });
            break;
        default: break;
    }
    // Looked up anew, as the recursion may have added entries and made `entry` invalid.
    return needsFixing_[&type] = needed;
}

void NodeCopier::Fix(TypedPtr value) {
    const TypeInfo& type = *value.type;
    if (const HandleOps* handle = type.Extension<HandleOps>()) {
        // Objects outside the copied subtree have no `copy_`, so handles to them keep their
        // target. A handle to a sibling inside it moves to the copied sibling.
        if (const SceneObject* target = handle->object(value.address); target && target->copy_) {
            handle->assign(value.address, target->copy_);
        }
    } else if (type.kind == TypeKind::Pointer) {
        Duplicate(value);
    } else if (type.kind == TypeKind::Class) {
        FixMembers(value);
    } else if (type.kind == TypeKind::Optional) {
        if (const TypedPtr held = type.Dereference(value.address)) {
            Fix(held);
        }
    } else {
        for (size_t i = 0, count = type.Count(value.address); i < count; ++i) {
            Fix({type.element, type.ItemAt(value.address, i)});
        }
    }
}

void NodeCopier::FixMembers(TypedPtr object) {
    for (const MemberInfo* member : object.type->AllMembers()) {
        if (IsSetting(*member) && NeedsFixing(*member->type)) {
            member->Update(object, [&](void* address) { Fix({member->type, address}); });
        }
    }
}

void NodeCopier::Duplicate(TypedPtr pointer) {
    const TypedPtr held = pointer.type->Dereference(pointer.address);
    if (!held) {
        return;
    }
    // The object may be of a class derived from the pointer's, and its own type decides what is
    // created and which members are copied.
    const TypedPtr original = held.MostDerived();
    const auto* object = static_cast<const Object*>(original.TryCast(TypeOf<Object>()));
    const bool isShared = dynamic_cast<const Asset*>(object) || dynamic_cast<const SceneObject*>(object);
    if (isShared || !original.type->isRegistered || !original.type->CanCreate()) {
        return;
    }
    const std::shared_ptr<void> owner = original.type->Create();
    const TypedPtr copy{original.type, owner.get()};
    for (const MemberInfo* member : SettingsOf(*original.type)) {
        member->Set(copy, member->Get(original));
    }
    // The members still point to what the original's point to; this duplicates nested objects in
    // turn. No duplicate is remembered, so two pointers to one object get one each.
    FixMembers(copy);
    pointer.type->SetPointer(pointer.address, copy, owner);
}

SceneNode& NodeCopier::Finish(SceneNode& copy, SceneNode* parent, const Vector3* position,
                              const Quaternion* rotation) {
    SceneSystem& system = GetModule<SceneSystem>();
    try {
        if (parent) {
            parent->RequireAlive();
        }
        SceneSystem::Link(copy, parent, system.activeScene().get());
        // Gathered first, since `OnLoaded` may add or remove components, which would upset a walk
        // over the live lists.
        std::vector<Component*> components;
        CollectComponents(copy, components);
        for (Component* component : components) {
            SceneSystem::NotifyLoaded(*component);
        }
    } catch (...) {
        DestroyImmediate(&copy);
        throw;
    }
    // `rotation` must be given whenever `position` is. The pose is set before the activity is
    // refreshed, so that `OnAwake` and `OnEnable` already find it; without one, the copied local
    // pose stays.
    if (position) {
        copy.transform().SetPositionAndRotation(*position, *rotation);
    }
    system.RefreshActivity(copy);
    SceneSystem::NotifyChildrenChanged(parent);
    return copy;
}

SceneNode& Instantiate(const SceneNode& source, SceneNode* parent) {
    return NodeCopier::Finish(GetModule<NodeCopier>().Copy(source), parent);
}

SceneNode& Instantiate(const SceneNode& source, const Vector3& position, const Quaternion& rotation,
                       SceneNode* parent) {
    return NodeCopier::Finish(GetModule<NodeCopier>().Copy(source), parent, &position, &rotation);
}

Component& InstantiateComponent(const Component& source, SceneNode* parent) {
    const std::vector<Ptr<Component>>& originals = source.sceneNode().components();
    // The copy has its components in the same order, so this index serves there too. The copied
    // component is picked before `Finish`, whose callbacks may change the list.
    const auto index = std::ranges::find(originals, &source, &Ptr<Component>::get) - originals.begin();
    SceneNode& copy = GetModule<NodeCopier>().Copy(source.sceneNode());
    Component& component = *copy.components()[static_cast<size_t>(index)];
    NodeCopier::Finish(copy, parent);
    return component;
}

}  // namespace Tav

// The module behind `Instantiate`. It works out once per component class how its settings are copied, so that
// a copy costs little more than its allocations.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/component.h"

namespace Tav {

class SceneSystem;

class NodeCopier final : public EngineModule {
public:
    /// A copy of the subtree in no scene. No callback has run yet.
    SceneNode& Copy(const SceneNode& source);
    /// Puts a fresh copy in its place and runs its callbacks, at the world pose if one is given.
    static SceneNode& Finish(SceneNode& copy, SceneNode* parent, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr);

private:
    struct Field {
        const MemberInfo* member;
        ptrdiff_t offset;  ///< From the component; only for a member that has an address.
        bool needsFixing;
    };
    struct Plan {
        const TypeInfo* type = nullptr;
        ptrdiff_t objectOffset = 0;  ///< From the component to the start of the whole object.
        std::vector<Field> fields;
    };
    struct Pair {
        const Component* source;
        Component* copy;
        const Plan* plan;
    };

    const Plan& PlanFor(const Component& component);
    void CopyStructure(const SceneNode& source, SceneNode* parent, SceneSystem& system,
                       std::vector<Pair>& pairs);
    void CopyFields(const Pair& pair);
    static void ForgetCopies(const SceneNode& source);

    /// Whether a value of the type can hold a handle, or an object that the copy must own for itself.
    bool NeedsFixing(const TypeInfo& type);
    /// Turns a plain copy of a value into the one that belongs to the new subtree.
    void Fix(TypedPtr value);
    void FixMembers(TypedPtr object);
    void Duplicate(TypedPtr pointer);

    std::unordered_map<const std::type_info*, Plan> plans_;
    std::unordered_map<const TypeInfo*, bool> needsFixing_;
};

}  // namespace Tav

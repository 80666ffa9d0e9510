// Checked references to what the scene owns. A handle never dangles and never keeps its target alive:
// once the target is destroyed the handle tests false, and dereferencing it throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "runtime/base/object.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

class SceneObject;

/// What a scene object shares with its handles; freed by whichever lets go last. Main thread only.
struct HandleSlot {
    SceneObject* object = nullptr;  ///< Null once the object is destroyed.
    int32_t instanceId = 0;
    int32_t references = 1;
};

/// The root of scene nodes and components.
///
/// The memory of a destroyed object lasts until the end of the frame, so a plain pointer or reference may be
/// used within a frame. Whatever is kept for longer is kept as a `Handle`.
class SceneObject : public virtual Object {
public:
    SceneObject();
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Unique within the process; never 0.
    int32_t instanceId() const { return slot_->instanceId; }
    bool isDestroyed() const { return slot_->object == nullptr; }
    /// Destroyed with no delay, so gone at the end of this frame: the canvas no longer draws or hits it.
    bool isDoomed() const { return isDoomed_; }

private:
    friend class UntypedHandle;
    friend class SceneNode;
    friend class SceneSystem;
    friend class NodeCopier;

    HandleSlot* slot_;
    mutable SceneObject* copy_ = nullptr;  ///< Its counterpart, while its subtree is being copied.
    bool isDying_ = false;                 ///< Its last callbacks are running or have run.
    bool isDoomed_ = false;
};

/// The part of a handle that does not depend on the target's type.
class UntypedHandle {
public:
    UntypedHandle() = default;
    UntypedHandle(const UntypedHandle& other) : UntypedHandle(other.slot_, other.target_) {}
    UntypedHandle(UntypedHandle&& other) noexcept
        : slot_(std::exchange(other.slot_, nullptr)), target_(std::exchange(other.target_, nullptr)) {}
    UntypedHandle& operator=(UntypedHandle other) noexcept {
        std::swap(slot_, other.slot_);
        std::swap(target_, other.target_);
        return *this;
    }
    ~UntypedHandle() {
        if (slot_) {
            Release(slot_);
        }
    }

    /// Null when the handle is empty or its target is destroyed.
    SceneObject* object() const { return slot_ ? slot_->object : nullptr; }
    /// 0 for an empty handle. Outlives the target, so that handles serve as map keys.
    int32_t instanceId() const { return slot_ ? slot_->instanceId : 0; }
    /// True when the handle had a target, and that target is gone.
    bool isDestroyed() const { return slot_ && !slot_->object; }

protected:
    UntypedHandle(const SceneObject* object, const void* target)
        : UntypedHandle(object ? object->slot_ : nullptr, const_cast<void*>(target)) {}

    void* target() const { return object() ? target_ : nullptr; }
    void* RequireTarget() const {
        if (!object()) {
            ThrowMissing();
        }
        return target_;
    }

private:
    friend class SceneObject;

    UntypedHandle(HandleSlot* slot, void* target) : slot_(slot), target_(target) {
        if (slot_) {
            ++slot_->references;
        }
    }
    static void Release(HandleSlot* slot);
    [[noreturn]] void ThrowMissing() const;

    HandleSlot* slot_ = nullptr;
    void* target_ = nullptr;
};

/// `T` is `SceneNode`, a component class or an interface of components. It may be incomplete wherever the
/// handle is only stored, copied, tested or dereferenced.
template <class T>
class Handle : public UntypedHandle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : UntypedHandle(OwnerOf(target), target) {}
    template <class Derived>
        requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
    Handle(const Handle<Derived>& other) : Handle(other.get()) {}

    /// Null when the handle is empty or its target is destroyed.
    T* get() const { return static_cast<T*>(target()); }
    operator T*() const { return get(); }
    T* operator->() const { return static_cast<T*>(RequireTarget()); }
    T& operator*() const { return *operator->(); }

    /// Two handles are equal when they were taken from the same object, destroyed or not.
    bool operator==(const Handle& other) const { return instanceId() == other.instanceId(); }
    bool operator==(std::nullptr_t) const { return object() == nullptr; }
    template <class Other>
    bool operator==(Other* other) const {
        return get() == other;
    }

private:
    static const SceneObject* OwnerOf(T* target) {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return target;
        } else {
            return dynamic_cast<const SceneObject*>(target);
        }
    }
};

/// Marks the `TypeInfo` of a handle, as its extension.
struct HandleOps {
    /// False, leaving the handle as it is, when the object is not of the handle's type. Null empties it.
    bool (*assign)(void* handle, SceneObject* object);
    SceneObject* (*object)(const void* handle);
};

/// Points the handle at the scene object that a value holds or refers to. False if it does not fit.
bool AssignHandle(const HandleOps& ops, void* handle, const Value& source);

template <class T>
struct Reflect<Handle<T>> {
    static constexpr HandleOps ops{
        [](void* handle, SceneObject* object) {
            T* target = dynamic_cast<T*>(object);
            if (target || !object) {
                *static_cast<Handle<T>*>(handle) = target;
            }
            return target || !object;
        },
        [](const void* handle) { return static_cast<const Handle<T>*>(handle)->object(); }};

    static void Describe(TypeInfo& type) {
        using ReflectionDetail::At;
        type.kind = TypeKind::Custom;
        type.element = &TypeOf<T>();
        type.ops.dereference = [](const void* handle) {
            return ReflectionDetail::Erase(At<Handle<T>>(handle).get());
        };
        type.ops.equals = [](const void* a, const void* b) { return At<Handle<T>>(a) == At<Handle<T>>(b); };
        type.ops.convertFrom = [](void* handle, const Value& source) {
            return AssignHandle(ops, handle, source);
        };
        type.SetExtension(&ops);
    }
};

}  // namespace Tav

template <class T>
struct std::hash<Tav::Handle<T>> {
    size_t operator()(const Tav::Handle<T>& handle) const { return static_cast<size_t>(handle.instanceId()); }
};

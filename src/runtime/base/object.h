// The root of everything that is shared by pointer and known by its run-time type.
#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/base/flow_scope_id.h"

namespace Tav {

template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using WeakPtr = std::weak_ptr<T>;

namespace Detail {
struct ObjectLifecycle;
}

/// Inherit it virtually, so that a class with several interfaces is still one Object.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    /// By default the name of the class.
    virtual std::string ToString() const;

    /// The scope that was current when the object was made. Its member coroutines belong to it.
    FlowScopeId homeFlowScope() const { return homeFlowScope_; }

protected:
    /// The second phase of construction, run by Make. From here on the object can share itself, call its
    /// overrides and start coroutines that keep it alive.
    virtual void OnConstructed() {}

    /// Run before the first destructor when the last owner of an object from Make lets go.
    virtual void OnLastOwnerGone() {}

private:
    friend struct Detail::ObjectLifecycle;

    FlowScopeId homeFlowScope_ = CurrentFlowScopeId();
};

/// The C++ name of a type without its namespaces, for diagnostics. Stored names come from the registry.
std::string ShortTypeName(const std::type_info& type);
/// The same with its namespaces.
std::string FullTypeName(const std::type_info& type);

[[noreturn]] void ThrowInvalidCast(const std::type_info& from, const std::type_info& to,
                                   std::source_location site = std::source_location::current());

namespace Detail {

struct ObjectLifecycle {
    static void Begin(Object& object) { object.OnConstructed(); }
    static void End(Object& object) noexcept;
};

/// Lets an object wind down while all of its members are still whole.
template <class T>
struct ObjectAllocator {
    using value_type = T;

    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) {}

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* memory, std::size_t count) { std::allocator<T>().deallocate(memory, count); }

    template <class U>
    void destroy(U* object) {
        ObjectLifecycle::End(*object);
        object->~U();
    }

    template <class U>
    bool operator==(const ObjectAllocator<U>&) const {
        return true;
    }
};

}  // namespace Detail

/// Creates a shared object. Use it in place of make_shared: only it runs the two hooks of Object.
template <class T, class... Args>
Ptr<T> Make(Args&&... args) {
    if constexpr (std::is_convertible_v<T*, Object*>) {
        auto object = std::allocate_shared<T>(Detail::ObjectAllocator<T>(), std::forward<Args>(args)...);
        Detail::ObjectLifecycle::Begin(*object);
        return object;
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

/// An owning pointer to an object that already has an owner: `Share(this)`. Throws in a constructor.
template <class T>
Ptr<T> Share(T* object) {
    return Ptr<T>(object->shared_from_this(), object);
}

/// The object as a T, or null when it is missing or something else.
template <class T, class U>
Ptr<T> As(const Ptr<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}
template <class T, class U>
auto* As(U* object) {
    return dynamic_cast<std::conditional_t<std::is_const_v<U>, const T, T>*>(object);
}

/// The object as a T. Null stays null; anything else that is no T throws InvalidCastException.
template <class T, class Pointer>
auto Cast(const Pointer& object, std::source_location site = std::source_location::current()) {
    auto result = As<T>(object);
    if (object && !result) {
        const auto& found = *object;
        ThrowInvalidCast(typeid(found), typeid(T), site);
    }
    return result;
}

}  // namespace Tav

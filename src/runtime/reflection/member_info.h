// One registered field, property or method. Every access checks the receiver's class and throws
// InvalidCastException, so a handle kept for one class never reads an object of another.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "runtime/reflection/value.h"

namespace Tav {

enum class MemberKind : uint8_t { Field, Property, Method };

class MemberInfo {
public:
    /// The thunks take the receiver as an `owner`. Null where the member lacks the operation.
    struct Ops {
        void* (*address)(void* self) = nullptr;
        Value (*get)(void* self) = nullptr;
        void (*set)(void* self, const Value& value) = nullptr;
        Value (*invoke)(void* self, const Value* arguments) = nullptr;
    };

    std::string name;     ///< The name in data files, which may differ from the C++ name.
    std::string sortKey;  ///< Places the member in the binary forms; the name unless given.
    MemberKind kind = MemberKind::Field;
    const TypeInfo* owner = nullptr;
    const TypeInfo* type = nullptr;  ///< The declared type; a method's result, which may be void.
    std::vector<const TypeInfo*> parameters;
    bool isReadOnly = false;
    bool inJson = true;
    bool inSync = true;
    Ops ops;

    bool IsMethod() const { return kind == MemberKind::Method; }
    /// Fields and properties that can be set: the members that serialisers carry.
    bool CanWrite() const { return !isReadOnly && (ops.address != nullptr || ops.set != nullptr); }
    /// True when the member is stored in the object, so that Address works.
    bool HasAddress() const { return ops.address != nullptr; }

    /// The member in place. Throws InvalidOperationException unless HasAddress.
    TypedPtr Address(TypedPtr object) const;
    /// A copy of the member; one that cannot be copied is borrowed from `object`.
    Value Get(TypedPtr object) const;
    /// As Get, but a field is always borrowed.
    Value Peek(TypedPtr object) const;
    /// Converts as Value::AssignTo. Throws InvalidOperationException unless CanWrite.
    void Set(TypedPtr object, const Value& value) const;
    /// Converts each argument as Value::AssignTo. Gives null for a method without result.
    Value Invoke(TypedPtr object, std::span<const Value> arguments = {}) const;

    /// Lets `edit(void*)` change the member: in place, or in a copy that then goes through the setter.
    template <class Edit>
    void Update(TypedPtr object, Edit&& edit) const {
        CheckWritable();
        if (HasAddress()) {
            edit(Address(object).address);
            return;
        }
        Value value = Get(object);
        edit(value.MutableAddress());
        Set(object, value);
    }

private:
    void CheckWritable() const;
};

/// The members that the binary forms carry, in their order: every writable field and property, inherited
/// ones merged in; properties first, then by sort key with A-Z folded to lower case.
std::vector<const MemberInfo*> BinaryMembersOf(const TypeInfo& type);

}  // namespace Tav

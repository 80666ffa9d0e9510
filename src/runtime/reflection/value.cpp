/*
 * Holds, copies and converts values whose type is known only at run time. A value lies in the
 * inline bytes, in a heap block shared by its copies, or outside as a reference; address() hides
 * which. Build and Share create these forms, and MutableAddress separates a shared block before it
 * is changed. AssignTo is the centre of conversion: To, ToObject and list items all pass through
 * it.
 */
#include "runtime/reflection/value.h"

#include <cstring>
#include <new>

#include "runtime/base/arithmetic.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/reflection/catalog.h"

namespace Tav {
namespace {

using ReflectionDetail::At;

bool IsIntegral(const TypeInfo& type) {
    return type.IsInteger() || type.kind == TypeKind::Enum;
}

double ReadNumber(TypedPtr number) {
    switch (number.type->kind) {
        case TypeKind::Float: return At<float>(number.address);
        case TypeKind::Double: return At<double>(number.address);
        // ReadInteger yields a signed number, so 2^63 would arrive as -2^63 without this case.
        case TypeKind::UInt64: return static_cast<double>(At<uint64_t>(number.address));
        default: return static_cast<double>(number.type->ReadInteger(number.address));
    }
}

void WriteSaturated(TypedPtr integer, double value) {
    const TypeInfo& type = *integer.type;
    int64_t whole = ToLong(value);
    // Eight-byte types skip the clamp, since shifting by 64 bits is undefined. For one byte the
    // range is 256: signed values are held to -128..127 and unsigned ones to 0..255, so 300.0 is
    // stored as 255 in an unsigned byte.
    if (type.size < sizeof(int64_t)) {
        const int64_t range = int64_t{1} << (8 * type.size);
        whole = type.isSigned ? std::clamp(whole, -range / 2, range / 2 - 1)
                              : std::clamp(whole, int64_t{0}, range - 1);
    }
    type.WriteInteger(integer.address, whole);
}

bool TryConvertNumber(TypedPtr source, TypedPtr target) {
    const TypeInfo& from = *source.type;
    const TypeInfo& to = *target.type;
    // Integers and enumerations are passed on as 64-bit integers, because a double would lose
    // digits above 2^53. One side must be a plain integer, so two different enumerations do not
    // convert this way.
    if (IsIntegral(from) && IsIntegral(to) && (from.IsInteger() || to.IsInteger())) {
        to.WriteInteger(target.address, from.ReadInteger(source.address));
    } else if (!from.IsNumber() || !to.IsNumber()) {
        return false;
    } else if (to.kind == TypeKind::Float) {
        At<float>(target.address) = static_cast<float>(ReadNumber(source));
    } else if (to.kind == TypeKind::Double) {
        At<double>(target.address) = ReadNumber(source);
    } else {
        WriteSaturated(target, ReadNumber(source));
    }
    return true;
}

void ConvertList(TypedPtr source, TypedPtr target) {
    const size_t count = source.type->Count(source.address);
    target.type->Reset(target.address);
    target.type->Resize(target.address, count);
    for (size_t i = 0; i < count; ++i) {
        const Value item = Value::Borrow({source.type->element, source.type->ItemAt(source.address, i)});
        // Items go through AssignTo, so nested lists and optionals convert as well. If one fails,
        // the exception leaves the target at its new length with only the earlier items filled in.
        item.AssignTo({target.type->element, target.type->ItemAt(target.address, i)});
    }
}

[[noreturn]] void ThrowMismatch(const TypeInfo& from, const TypeInfo& to) {
    throw InvalidCastException(
        Format("A value of type '{0}' cannot be used as '{1}'", from.FullName(), to.FullName()));
}

}  // namespace

std::shared_ptr<void> ReflectionDetail::Allocate(const TypeInfo& type,
                                                 const std::function<void(void* storage)>& build) {
    const std::align_val_t alignment{type.alignment};
    const auto release = [alignment](void* storage) { ::operator delete(storage, alignment); };
    // Until `build` succeeds there is no object to destroy, so an exception from it must free the
    // memory without running a destructor.
    std::unique_ptr<void, decltype(release)> storage(::operator new(type.size, alignment), release);
    build(storage.get());

    void* address = storage.release();
    const auto destroy = [&type, release](void* object) {
        if (type.ops.destroy != nullptr) type.ops.destroy(object);
        release(object);
    };
    if (type.ops.toObject == nullptr) return std::shared_ptr<void>(address, destroy);

    // The owner is created from the Object pointer so that weak_from_this works, which Owner
    // depends on. That pointer may differ from the start of the block, so the deleter keeps
    // `address` for destroying and freeing.
    const Ptr<Object> object(type.ops.toObject(address), [address, destroy](Object* dying) {
        Detail::ObjectLifecycle::End(*dying);
        destroy(address);
    });
    // Begin waits until the shared owner exists, so the object can already hand out pointers to
    // itself.
    Detail::ObjectLifecycle::Begin(*object);
    // Shares the object's ownership but points at the start of the block, where the described type
    // lies.
    return {object, address};
}

Value Value::Build(const TypeInfo& type, Builder build, void* source) {
    Value value;
    value.type_ = &type;
    // Inline bytes are copied along with the Value and no destructor runs on them, so only trivial
    // types qualify. A trivial type of 16 bytes fits; one of 24 goes to the heap.
    if (type.isTrivial && type.size <= InlineSize && type.alignment <= alignof(Value)) {
        build(value.inline_, source);
    } else {
        value.payload_ = ReflectionDetail::Allocate(type, [&](void* storage) { build(storage, source); });
    }
    return value;
}

Value Value::Default(const TypeInfo& type) {
    if (type.kind == TypeKind::Void) return {};
    if (!type.CanCreate()) throw NotSupportedException("Cannot create " + type.FullName());
    const Builder construct = [](void* storage, void* described) {
        static_cast<const TypeInfo*>(described)->ops.construct(storage);
    };
    // A Builder is a plain function pointer and captures nothing, so the description itself
    // travels as the source.
    return Build(type, construct, const_cast<TypeInfo*>(&type));
}

Value Value::CopyOf(TypedPtr source) {
    if (!source) return {};
    const TypeInfo& type = *source.type;
    // A Value inside a Value is unwrapped, so values do not nest.
    if (type.kind == TypeKind::Any) return At<Value>(source.address);
    if (type.isTrivial) {
        const Builder copyBytes = [](void* storage, void* original) {
            const TypedPtr& from = At<TypedPtr>(original);
            std::memcpy(storage, from.address, from.type->size);
        };
        return Build(type, copyBytes, &source);
    }
    if (!type.CanCreate() || !type.CanCopy()) return Borrow(source);
    Value copy = Default(type);
    // Trivial types have returned above, so Build put this one on the heap and `payload_` is set.
    type.Copy(copy.payload_.get(), source.address);
    return copy;
}

Value Value::Borrow(TypedPtr source) {
    if (!source) return {};
    if (source.type->kind == TypeKind::Any) return At<Value>(source.address);
    // Aliasing an empty pointer gives an address with a use count of 0: nothing is owned or freed,
    // and Owner recognises a borrowed value by that count.
    return Share(*source.type, std::shared_ptr<void>(std::shared_ptr<void>(), source.address));
}

Value Value::Share(const TypeInfo& type, std::shared_ptr<void> object) {
    Value value;
    if (object == nullptr) return value;
    value.type_ = &type;
    value.payload_ = std::move(object);
    value.isReference_ = true;
    return value;
}

const TypeInfo& Value::type() const {
    return type_ != nullptr ? *type_ : TypeOf<void>();
}

const void* Value::address() const {
    if (type_ == nullptr) return nullptr;
    // For an inline value the address points into this Value, so it does not outlive it or follow
    // a move.
    return payload_ != nullptr ? payload_.get() : inline_;
}

void* Value::MutableAddress() {
    // Copies share one block until a change. With two holders the count is 2, so the one that
    // changes takes its own copy first. References skip this to reach the original, and a type
    // that cannot be created or copied stays shared. A null value has a count of 0, so `type_` is
    // not read.
    if (!isReference_ && payload_.use_count() > 1 && type_->CanCreate() && type_->CanCopy()) {
        *this = CopyOf(typedPtr());
    }
    return const_cast<void*>(address());
}

const void* Value::CheckedAddress(const TypeInfo& expected) const {
    // Descriptions are compared by address, so a derived class does not pass as its base.
    if (type_ != &expected) ThrowMismatch(type(), expected);
    return address();
}

bool Value::IsNull() const {
    return type().IsNull(address());
}

// The order of the cases matters. An exact match or the target's own conversion comes before the
// general rules, and null is settled before anything is dereferenced. An optional source is
// unwrapped before an optional target is filled, so an optional int 3 becomes int 3, then float 3,
// then an optional float.
void Value::AssignTo(TypedPtr target) const {
    const TypeInfo& from = type();
    const TypeInfo& to = *target.type;
    if (to.kind == TypeKind::Any) {
        At<Value>(target.address) = *this;
    } else if (&from == &to) {
        to.Copy(target.address, address());
    } else if (to.ops.convertFrom != nullptr && to.ops.convertFrom(target.address, *this)) {
        return;
    } else if (IsNull()) {
        to.Reset(target.address);
    } else if (from.kind == TypeKind::Optional) {
        Borrow(from.Dereference(address())).AssignTo(target);
    } else if (to.kind == TypeKind::Optional) {
        // The conversion runs on a temporary, so a failure throws before the target optional is
        // touched.
        Value held = Default(*to.element);
        AssignTo({to.element, held.MutableAddress()});
        to.element->Copy(to.Emplace(target.address), held.address());
    } else if (to.kind == TypeKind::Link) {
        to.SetLink(target.address, Target());
    } else if (to.kind == TypeKind::Pointer) {
        to.SetPointer(target.address, Target(), Owner(to));
    } else if (from.kind == TypeKind::List && to.kind == TypeKind::List) {
        ConvertList(typedPtr(), target);
    } else if (!TryConvertNumber(typedPtr(), target)) {
        ThrowMismatch(from, to);
    }
}

// Looks for shared ownership in three places: the held pointer type, the object's own weak
// reference, then this value's block. AssignTo has ruled out null before calling, so `type_` is
// set.
std::shared_ptr<void> Value::Owner(const TypeInfo& wanted) const {
    if (type_->ops.share != nullptr) return type_->ops.share(address());
    const TypedPtr target = Target();
    if (target.type->ops.toObject != nullptr) {
        if (Ptr<Object> owner = target.type->ops.toObject(target.address)->weak_from_this().lock())
            return owner;
    }
    // A borrowed object has a count of 0; handing it out would give a pointer that keeps nothing
    // alive.
    if (type_->kind == TypeKind::Class && payload_.use_count() > 0) return payload_;
    ThrowMismatch(*type_, wanted);
}

TypedPtr Value::Target() const {
    TypedPtr target = typedPtr();
    // Follows pointers to pointers until a type has no dereference step or the chain reaches null.
    while (target && target.type->ops.dereference != nullptr) {
        target = target.type->Dereference(target.address);
    }
    return target.MostDerived();
}

Ptr<Object> Value::ToObject() const {
    return To<Ptr<Object>>();
}

std::string Value::ToString() const {
    return type().ToText(address());
}

std::string Value::ToString(std::string_view format) const {
    return ToFormatArg().Text(format);
}

FormatArg Value::ToFormatArg() const {
    const TypeInfo& held = type();
    switch (held.kind) {
        case TypeKind::Float: return Get<float>();
        case TypeKind::Double: return Get<double>();
        case TypeKind::Decimal: return Get<Decimal>();
        case TypeKind::DateTime: return Get<DateTime>();
        case TypeKind::TimeSpan: return Get<TimeSpan>();
        // The cast restores values above the signed maximum, which ReadInteger returns as
        // negative.
        case TypeKind::UInt64: return static_cast<uint64_t>(held.ReadInteger(address()));
        case TypeKind::Optional: return Borrow(held.Dereference(address())).ToFormatArg();
        default: return held.IsInteger() ? FormatArg(held.ReadInteger(address())) : FormatArg(ToString());
    }
}

bool operator==(const Value& left, const Value& right) {
    // Types must match before contents are compared, so an int 1 and an int64_t 1 differ. Two
    // nulls are equal.
    if (left.type_ != right.type_) return false;
    return left.type_ == nullptr || left.type_->Equals(left.address(), right.address());
}

size_t Value::Hash() const {
    if (Is<std::string>()) return std::hash<std::string>()(Get<std::string>());
    if (IsIntegral(type())) return std::hash<int64_t>()(type_->ReadInteger(address()));
    // Other types hash by type alone. This agrees with ==, but all doubles, for example, share one
    // hash and a hash table must compare them one by one.
    return std::hash<const void*>()(type_);
}

}  // namespace Tav

// A value of any reflected type, for code that learns types at run time. Reading it as the wrong type throws
// InvalidCastException; it never reinterprets bytes. Copies are cheap and never see each other's changes.
#pragma once

#include <functional>
#include <utility>

#include "runtime/reflection/type_of.h"

namespace Tav {

class FormatArg;

class Value {
public:
    /// Null.
    Value() = default;

    /// Holds a copy of `value`. Texts of every kind are held as std::string.
    template <class T>
    static Value From(T&& value);
    /// A default-constructed `type`.
    static Value Default(const TypeInfo& type);
    /// A copy of `source`. What cannot be copied (objects, reactive members) is borrowed instead.
    static Value CopyOf(TypedPtr source);
    /// Refers to `source`, which must outlive the value.
    static Value Borrow(TypedPtr source);
    /// Refers to the object at `object.get()`, of class `type`, and shares its ownership.
    static Value Share(const TypeInfo& type, std::shared_ptr<void> object);

    /// TypeOf<void>() when nothing is held.
    const TypeInfo& type() const;
    const void* address() const;
    /// For changing the held value in place.
    void* MutableAddress();
    TypedPtr typedPtr() const { return {&type(), const_cast<void*>(address())}; }

    /// True for no value, and for an empty pointer, link, optional or handle.
    bool IsNull() const;

    template <class T>
    bool Is() const {
        return type_ == &TypeOf<T>();
    }
    /// The held value, which must be exactly a T.
    template <class T>
    const T& Get() const {
        return *static_cast<const T*>(CheckedAddress(TypeOf<T>()));
    }
    /// The value converted as by AssignTo.
    template <class T>
    T To() const;

    /// Stores the value in `target`, converting between numbers, between enumerations and integers, to and
    /// from optionals, between pointers and links whose object fits, lists item by item, and null to the
    /// default value. Anything else throws InvalidCastException.
    void AssignTo(TypedPtr target) const;

    /// The object that is held, or pointed to, under its run-time class. False when null.
    TypedPtr Target() const;
    /// The Object that is pointed to; null when null. Throws InvalidCastException for anything else.
    Ptr<Object> ToObject() const;

    /// The invariant text form; empty when null.
    std::string ToString() const;
    /// The text form under a format such as "N0". Types that know no formats ignore it.
    std::string ToString(std::string_view format) const;
    /// As an argument of Format: numbers and times stay what they are, anything else is its text.
    FormatArg ToFormatArg() const;

    /// Equal when of one type and equal as that type.
    friend bool operator==(const Value& left, const Value& right);
    size_t Hash() const;

private:
    using Builder = void (*)(void* storage, void* source);
    static constexpr size_t InlineSize = 16;

    static Value Build(const TypeInfo& type, Builder build, void* source);
    const void* CheckedAddress(const TypeInfo& expected) const;
    std::shared_ptr<void> Owner(const TypeInfo& wanted) const;

    const TypeInfo* type_ = nullptr;
    std::shared_ptr<void> payload_;  ///< Null when the value lies in `inline_`.
    bool isReference_ = false;       ///< Borrowed or shared: changes go to the original.
    alignas(8) std::byte inline_[InlineSize] = {};
};

template <class T>
Value Value::From(T&& value) {
    using Held = std::decay_t<T>;
    if constexpr (std::is_same_v<Held, Value>) {
        return std::forward<T>(value);
    } else if constexpr (std::is_same_v<Held, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<Held, const char*> || std::is_same_v<Held, std::string_view>) {
        return From(std::string(value));
    } else {
        const Builder build = [](void* storage, void* source) {
            ::new (storage) Held(std::forward<T>(*static_cast<std::remove_reference_t<T>*>(source)));
        };
        return Build(TypeOf<Held>(), build, ReflectionDetail::Erase(std::addressof(value)));
    }
}

template <class T>
T Value::To() const {
    if constexpr (std::is_same_v<T, Value>) {
        return *this;
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return Get<std::string>();
    } else if constexpr (std::is_default_constructible_v<T>) {
        T result = T();
        AssignTo(TypedPtrTo(result));
        return result;
    } else {
        return Get<T>();
    }
}

}  // namespace Tav

template <>
struct std::hash<Tav::Value> {
    size_t operator()(const Tav::Value& value) const { return value.Hash(); }
};

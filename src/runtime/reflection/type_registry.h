// The one process-wide registry of named types. Registering is idempotent and may come in any order: a base
// or a member's type can be registered later, or never. See docs/reflection.md.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "runtime/reflection/member_info.h"

namespace Tav {

namespace ReflectionDetail {

/// Calls a member function, reads a data member, or calls a function that takes the object first.
template <auto F, class T, class... Args>
decltype(auto) Call(T& self, Args&&... arguments) {
    if constexpr (std::is_member_function_pointer_v<decltype(F)>) {
        return (self.*F)(std::forward<Args>(arguments)...);
    } else if constexpr (std::is_member_object_pointer_v<decltype(F)>) {
        return (self.*F);
    } else {
        return F(self, std::forward<Args>(arguments)...);
    }
}

template <class R>
using Declared = std::conditional_t<std::is_same_v<std::remove_cvref_t<R>, std::string_view>, std::string,
                                    std::remove_cvref_t<R>>;

template <class R>
Value Box(R&& result) {
    if constexpr (std::is_lvalue_reference_v<R> && std::is_same_v<Declared<R>, std::remove_cvref_t<R>>) {
        return Value::CopyOf(TypedPtrTo(result));
    } else {
        return Value::From(std::forward<R>(result));
    }
}

template <class P>
decltype(auto) Unbox(const Value& argument) {
    using Plain = std::remove_cvref_t<P>;
    if constexpr (std::is_polymorphic_v<Plain>) {
        return *static_cast<Plain*>(argument.Target().Cast(TypeOf<Plain>()));
    } else {
        return argument.To<Plain>();
    }
}

template <class R, class... Params>
struct Signature {
    using Result = R;
    using Indices = std::index_sequence_for<Params...>;

    static std::vector<const TypeInfo*> Parameters() { return {&TypeOf<Declared<Params>>()...}; }

    template <class T, auto F, size_t... I>
    static Value Invoke(T& self, [[maybe_unused]] const Value* arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            Call<F>(self, Unbox<Params>(arguments[I])...);
            return {};
        } else {
            return Box(Call<F>(self, Unbox<Params>(arguments[I])...));
        }
    }
};

template <class R, class C, class... Params>
Signature<R, Params...> SignatureOf(R (C::*)(Params...));
template <class R, class C, class... Params>
Signature<R, Params...> SignatureOf(R (C::*)(Params...) const);
template <class R, class Self, class... Params>
Signature<R, Params...> SignatureOf(R (*)(Self&, Params...));

/// The part of ClassBuilder that does not depend on the class.
class MemberListBuilder {
protected:
    explicit MemberListBuilder(TypeInfo& type) : type_(type) {}

    void AddField(const char* name, const TypeInfo& type, void* (*address)(void*));
    void AddProperty(const char* name, const TypeInfo& type, Value (*get)(void*));
    void AddMethod(const char* name, const TypeInfo& result, const std::vector<const TypeInfo*>& parameters,
                   Value (*invoke)(void*, const Value*));

    TypeInfo& type_;
    MemberInfo* last_ = nullptr;

private:
    void Add(const char* name, MemberKind kind, const TypeInfo& type);
};

}  // namespace ReflectionDetail

/// Lists the members of T in declaration order. Inherited members belong in the base's own list.
template <class T>
class ClassBuilder : ReflectionDetail::MemberListBuilder {
public:
    explicit ClassBuilder(TypeInfo& type) : MemberListBuilder(type) {}

    /// A data member. A const one is read-only.
    template <auto Field>
    ClassBuilder& Member(const char* name) {
        static_assert(std::is_member_object_pointer_v<decltype(Field)>, "Use Property or Method");
        using Stored = std::remove_reference_t<decltype(std::declval<T&>().*Field)>;
        AddField(name, TypeOf<Stored>(), [](void* self) -> void* {
            return const_cast<std::remove_const_t<Stored>*>(&(static_cast<T*>(self)->*Field));
        });
        if constexpr (std::is_const_v<Stored>) {
            last_->isReadOnly = true;
        }
        return *this;
    }

    /// A getter with an optional setter. Either may be a function or captureless lambda that takes the object
    /// first, and the getter may be a data member.
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& Property(const char* name) {
        using namespace ReflectionDetail;
        using Type = Declared<decltype(Call<Getter>(std::declval<T&>()))>;
        AddProperty(name, TypeOf<Type>(),
                    [](void* self) { return Box(Call<Getter>(*static_cast<T*>(self))); });
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>) {
            last_->ops.set = [](void* self, const Value& value) {
                Call<Setter>(*static_cast<T*>(self), value.To<Type>());
            };
        }
        return *this;
    }

    /// A member function, or a pointer to a function that takes the object first. One name, one method.
    template <auto Function>
    ClassBuilder& Method(const char* name) {
        using namespace ReflectionDetail;
        using S = decltype(SignatureOf(Function));
        AddMethod(name, TypeOf<Declared<typename S::Result>>(), S::Parameters(),
                  [](void* self, const Value* arguments) {
                      return S::template Invoke<T, Function>(*static_cast<T*>(self), arguments,
                                                             typename S::Indices{});
                  });
        return *this;
    }

    /// The last field counts as a property, which the serialisers put first.
    ClassBuilder& AsProperty() {
        last_->kind = MemberKind::Property;
        return *this;
    }
    /// The last member is derived: never serialised, and an error to set.
    ClassBuilder& ReadOnly() {
        last_->isReadOnly = true;
        return *this;
    }
    ClassBuilder& NotInJson() {
        last_->inJson = false;
        return *this;
    }
    ClassBuilder& NotInSync() {
        last_->inSync = false;
        return *this;
    }
    /// The binary forms order the last member by `sortKey` in place of its name.
    ClassBuilder& SortAs(const char* sortKey) {
        last_->sortKey = sortKey;
        return *this;
    }

    /// Gives T a text form, for XML attributes and bound labels: `ToText(const T&)` returns a string and
    /// `FromText(std::string_view)` a T.
    template <auto ToText, auto FromText = nullptr>
    ClassBuilder& Text() {
        type_.ops.toText = [](const void* self) {
            return std::string(ReflectionDetail::Call<ToText>(*static_cast<const T*>(self)));
        };
        if constexpr (!std::is_null_pointer_v<decltype(FromText)>) {
            type_.ops.fromText = [](void* self, std::string_view text) {
                *static_cast<T*>(self) = FromText(text);
            };
        }
        return *this;
    }

    /// Attaches a higher layer's data, which TypeInfo::Extension<E>() gives back. It must be static.
    template <class E>
    ClassBuilder& Extension(const E* extension) {
        type_.SetExtension(extension);
        return *this;
    }

    const TypeInfo& type() const { return type_; }
};

class TypeRegistry {
public:
    template <class E>
    struct EnumEntry {
        const char* name;
        E value;
    };

    /// Starts out with the math types.
    static TypeRegistry& Global();

    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// `name` may be dotted ("Tav.Kel.GameState"): its last part is the short name. `Bases` are the direct
    /// bases and interfaces that reflection should know; Object is implied.
    template <class T, class... Bases>
    ClassBuilder<T> Class(std::string_view name) {
        TypeInfo& type = Register(TypeOf<T>(), name);
        (AddBase(type, TypeOf<Bases>(),
                 [](void* self) -> void* { return static_cast<Bases*>(static_cast<T*>(self)); }),
         ...);
        return ClassBuilder<T>(type);
    }

    template <class E>
    void Enum(std::string_view name, std::initializer_list<EnumEntry<E>> entries) {
        TypeInfo& type = Register(TypeOf<E>(), name);
        for (const EnumEntry<E>& entry : entries) {
            AddEnumEntry(type, entry.name, static_cast<int64_t>(entry.value));
        }
    }

    /// An enumeration whose values combine as bits.
    template <class E>
    void Flags(std::string_view name, std::initializer_list<EnumEntry<E>> entries) {
        Enum<E>(name, entries);
        Register(TypeOf<E>(), name).enumInfo.isFlags = true;
    }

    /// The first type registered under that short name; null when there is none.
    const TypeInfo* Find(std::string_view shortName) const;
    /// The first type of that short name that is a `base`.
    const TypeInfo* Find(std::string_view shortName, const TypeInfo& base) const;
    const TypeInfo* FindByFullName(std::string_view fullName) const;
    /// Every registered type, in the order of registration.
    const std::vector<const TypeInfo*>& types() const;

private:
    TypeRegistry();

    TypeInfo& Register(const TypeInfo& type, std::string_view name);
    static void AddBase(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*));
    static void AddEnumEntry(TypeInfo& type, const char* name, int64_t value);
};

}  // namespace Tav

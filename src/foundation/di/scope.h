// What compositions and their factories see of the dependency-injection container (container.h).
//
//     meta.Register<IShop>([](IScope& scope) { return scope.Create<Shop, IReference, IBank>();
//     }).ReuseScope(); meta.RegisterDelegate<ShowShop>([](IScope& scope, CancellationToken token) -> Task<> {
//         const auto screen = scope.Create<ShopViewModel, IShop>();
//         co_await scope.Resolve<IRootViewModel>()->ShowDialog(screen, token);
//     });
//
// A class with virtual functions is registered and resolved as a `Ptr` to it, which may be null. Anything
// else (records, delegates, streams, text) is a value and is copied; to share a plain struct, name
// `Ptr<Struct>`. Types match exactly, never through a base. A scope keeps what it made until it is freed, so
// an object of the scope must never hold a `Ptr` to it: it takes a delegate instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "foundation/di/delegate.h"
#include "runtime/base/disposable.h"

namespace Tav {

class IScope;

namespace DI {

/// No key is different from every key, the empty one included.
using Key = std::optional<std::string>;

struct Instance {
    std::shared_ptr<void> value;  ///< The object itself, or a copy of a value. Null for a null pointer.
    Disposable disposable;        ///< Null unless the object's run-time type is disposable.
};

using Factory = std::function<Instance(IScope&)>;

/// Calls `dispose` when disposed, but not when merely dropped.
Disposable DisposerOfValue(std::function<void()> dispose);

/// How a `T` is held in the container.
template <class T>
struct Holder {
    using Type = T;
    using Identity = T;

    static Instance Wrap(T value) {
        const auto copy = std::make_shared<T>(std::move(value));
        if constexpr (requires { copy->Dispose(); }) {
            return {copy, DisposerOfValue([copy] { copy->Dispose(); })};
        } else {
            return {copy, nullptr};
        }
    }
    static T Unwrap(const Instance& instance) { return Require(static_cast<const T*>(instance.value.get())); }
};

template <class T>
struct Holder<Ptr<T>> {
    using Type = Ptr<T>;
    using Identity = std::conditional_t<std::is_polymorphic_v<T> && !std::is_const_v<T>, T, Ptr<T>>;

    static Instance Wrap(Ptr<T> object) {
        if constexpr (std::is_polymorphic_v<T> && !std::is_const_v<T>) {
            return {object, As<IDisposable>(object)};
        } else {
            return {std::const_pointer_cast<std::remove_const_t<T>>(object), nullptr};
        }
    }
    static Ptr<T> Unwrap(const Instance& instance) { return std::static_pointer_cast<T>(instance.value); }
};

template <class T>
    requires std::is_polymorphic_v<T>
struct Holder<T> : Holder<Ptr<T>> {};

template <class T>
using Held = typename Holder<T>::Type;

template <class T>
const std::type_info& IdentityOf() {
    return typeid(typename Holder<T>::Identity);
}

}  // namespace DI

class IScope : public virtual IDisposable {
public:
    /// Fails only with a `ResolutionException` or a `CircularDependancyException`.
    virtual DI::Instance ResolveDynamic(const std::type_info& type, const DI::Key& key) = 0;

    template <class T>
    DI::Held<T> Resolve(const DI::Key& key = {}) {
        return DI::Holder<T>::Unwrap(ResolveDynamic(DI::IdentityOf<T>(), key));
    }

    /// Makes a `T` from the resolved `Dependencies`, in that order, followed by `arguments`.
    /// The scope does not own it unless a factory returns it.
    template <class T, class... Dependencies, class... Arguments>
    Ptr<T> Create(Arguments&&... arguments) {
        const FlowScopeEntry entry = EnterFlowScope();
        return Make<T>(Resolve<Dependencies>()..., std::forward<Arguments>(arguments)...);
    }

    /// What is made or started while the result lives belongs to this scope, and disposing the scope unwinds
    /// those flows before it disposes anything. Factories and delegates already run inside it.
    [[nodiscard]] FlowScopeEntry EnterFlowScope() const { return FlowScopeEntry(homeFlowScope()); }
};

class IContextFluid {
public:
    /// The scope will not dispose the object.
    virtual IContextFluid& ExternallyOwned() = 0;

protected:
    ~IContextFluid() = default;
};

/// An opened scope. It takes ready-made objects, which hide registrations, until its first resolution.
class IConfigurableScope : public IScope {
public:
    virtual IContextFluid& SetContextDynamic(const std::type_info& type, const DI::Key& key,
                                             DI::Instance context) = 0;

    /// Always name the type: `SetContext<IReference>(reference)`.
    template <class T>
    IContextFluid& SetContext(DI::Held<T> context) {
        return SetContextDynamic(DI::IdentityOf<T>(), {}, DI::Holder<T>::Wrap(std::move(context)));
    }
    template <class T>
    IContextFluid& SetContext(const std::string& key, DI::Held<T> context) {
        return SetContextDynamic(DI::IdentityOf<T>(), key, DI::Holder<T>::Wrap(std::move(context)));
    }
};

/// Without any of these, each resolution makes a new object, and the scope disposes them all.
class IRegistrationFluid {
public:
    /// One object per opened scope.
    virtual IRegistrationFluid& ReuseScope() = 0;
    /// One object per scope, which its descendants find too.
    virtual IRegistrationFluid& ReuseHierarchy() = 0;
    /// The scope will not dispose what the factory returns.
    virtual IRegistrationFluid& ExternallyOwned() = 0;

protected:
    ~IRegistrationFluid() = default;
};

namespace DI {

/// Throws an object-disposed error once the scope has been freed.
Ptr<IScope> Lock(const WeakPtr<IScope>& scope);

template <class D, class F, class Result, class... Args>
D BindToScope(IScope& scope, F body, Result (*)(Args...)) {
    const WeakPtr<IScope> weak(Ptr<IScope>(scope.weak_from_this().lock(), &scope));
    return D([weak, body](Args... args) -> Result {
        const Ptr<IScope> self = Lock(weak);
        const FlowScopeEntry entry = self->EnterFlowScope();
        return body(*self, std::forward<Args>(args)...);
    });
}

}  // namespace DI

/// The registrations of one scope key. A later one of the same type and key replaces the earlier.
/// Objects are disposed in the order of registration.
class IScopeConfiguration {
public:
    virtual IRegistrationFluid& RegisterDynamic(const std::type_info& type, const DI::Key& key,
                                                DI::Factory factory) = 0;

    /// `factory` takes the resolving `IScope&`, or nothing.
    template <class T, class F>
    IRegistrationFluid& Register(F factory) {
        return Register<T>(DI::Key(), std::move(factory));
    }
    template <class T, class F>
    IRegistrationFluid& Register(const DI::Key& key, F factory) {
        return RegisterDynamic(DI::IdentityOf<T>(), key,
                               [factory = std::move(factory)]([[maybe_unused]] IScope& scope) {
                                   if constexpr (std::is_invocable_v<const F&>) {
                                       return DI::Holder<T>::Wrap(factory());
                                   } else {
                                       return DI::Holder<T>::Wrap(factory(scope));
                                   }
                               });
    }

    /// Registers a delegate that calls `body(scope, arguments...)`. A `body` without captures may be a
    /// coroutine.
    template <class D, class F>
    IRegistrationFluid& RegisterDelegate(F body) {
        return Register<D>([body = std::move(body)](IScope& scope) {
            return DI::BindToScope<D>(scope, body, static_cast<typename D::Signature*>(nullptr));
        });
    }

protected:
    ~IScopeConfiguration() = default;
};

}  // namespace Tav

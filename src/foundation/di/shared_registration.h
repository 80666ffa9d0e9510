// Short forms of the usual registration, which makes one object for each opened scope.
#pragma once

#include "foundation/di/scope.h"

namespace Tav {

/// `Service` is a `Class` made from the resolved `Dependencies`, in that order.
template <class Service, class Class, class... Dependencies>
void RegisterShared(IScopeConfiguration& scope) {
    scope.Register<Service>([](IScope& resolving) { return resolving.Create<Class, Dependencies...>(); })
        .ReuseScope();
}

template <class Service, class Factory>
void RegisterShared(IScopeConfiguration& scope, Factory factory) {
    scope.Register<Service>(std::move(factory)).ReuseScope();
}

/// A delegate that calls `body(scope, arguments...)`.
template <class Delegate, class Body>
void RegisterSharedDelegate(IScopeConfiguration& scope, Body body) {
    scope.RegisterDelegate<Delegate>(std::move(body)).ReuseScope();
}

}  // namespace Tav

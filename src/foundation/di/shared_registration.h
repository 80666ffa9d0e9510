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

}  // namespace Tav

// The dependency-injection container: register factories under a scope key, open the key, set the context
// objects, resolve, and dispose the scope. Objects are made on first use. An opened scope outlives its
// container.
#pragma once

#include <map>

#include "foundation/di/di_exceptions.h"
#include "foundation/di/scope.h"

namespace Tav {

namespace DI {
class RegistryTemplate;
}

class Container {
public:
    /// Throws `RegistrationAfterResolutionException` once any scope has been opened.
    IScopeConfiguration& Scope(const std::string& scopeKey);

    /// Each call opens an independent scope, named "root", with objects of its own.
    Ptr<IConfigurableScope> OpenScope(const std::string& scopeKey);

private:
    const Ptr<DI::RegistryTemplate>& TemplateOf(const std::string& scopeKey);

    std::map<std::string, Ptr<DI::RegistryTemplate>> scopes_;
    bool registrationsForbidden_ = false;
};

}  // namespace Tav

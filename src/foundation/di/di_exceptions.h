// The failures of the dependency-injection container.
#pragma once

#include <string>
#include <typeinfo>

#include "foundation/di/scope.h"
#include "runtime/base/exceptions.h"

namespace Tav {

/// Its message is that of the root cause, followed by one line per resolution that was under way.
class BaseResolutionException : public Exception {
public:
    BaseResolutionException(std::exception_ptr cause, const IScope& scope, const std::type_info& resolvedType,
                            const DI::Key& key, std::source_location site = std::source_location::current());

    /// The failure that this one wraps, also as the `InnerException()` of every exception.
    const std::exception_ptr& innerException() const { return InnerException(); }

    /// The resolution lines, innermost first.
    const std::string& ScopeTrace() const { return chain_.scopeTrace; }
    /// That of the innermost cause that has one.
    std::string StackTrace() const override;
    std::string ToString() const { return Message() + "\n" + StackTrace(); }

private:
    struct Chain {
        std::exception_ptr cause;  ///< Handed to the base.
        std::string rootMessage;
        std::string stackTrace;
        std::string scopeTrace;
    };

    static Chain Extend(std::exception_ptr cause, const std::string& line);
    BaseResolutionException(Chain chain, std::source_location site);

    Chain chain_;
};

// clang-format off
struct ResolutionException : BaseResolutionException { using BaseResolutionException::BaseResolutionException; };
struct CircularDependancyException : BaseResolutionException { using BaseResolutionException::BaseResolutionException; };
// clang-format on

struct InternalCircularDependancyException : Exception {
    explicit InternalCircularDependancyException(std::source_location site = std::source_location::current())
        : Exception("Circular dependancy encountered during resolution", site) {}
};

/// Something was registered, or an option changed, after it could take effect.
struct RegistrationAfterResolutionException : Exception {
    explicit RegistrationAfterResolutionException(std::source_location site = std::source_location::current())
        : Exception("Exception of type 'RegistrationAfterResolutionException' was thrown.", site) {}
};

struct ObjectDisposeException : Exception {
    ObjectDisposeException(Disposable object, const std::exception_ptr& failure,
                           std::source_location site = std::source_location::current());

    Disposable disposedObject;
};

}  // namespace Tav

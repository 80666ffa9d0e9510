/*
 * Builds the texts of the container's failures. As a failure leaves nested resolutions, each level
 * wraps the one below: `Extend` carries the root message and stack trace along unchanged and adds
 * a line for its own request. The final message thus starts with the original cause and then lists
 * the requests from the innermost outward.
 */
#include "foundation/di/di_exceptions.h"

#include <fmt/format.h>

namespace Tav {
namespace {

// Key `main` in scope `root` gives the type name followed by `("main") from scope root`. Without a
// key the parentheses are left out, while an empty key still shows them.
std::string ResolutionStackLine(const IScope& scope, const std::type_info& type, const DI::Key& key) {
    const std::string keyText = key ? "(\"" + *key + "\")" : "";
    return fmt::format("{}{} from scope {}\n", FullTypeName(type), keyText, scope.ToString());
}

std::string DisposeFailureText(const IDisposable& object, const std::exception_ptr& failure) {
    return fmt::format("Dispose() excepted\nObject type: {}\n Object.ToString: {}\n Exception {}",
                       FullTypeName(typeid(object)), object.ToString(), Describe(failure));
}

}  // namespace

BaseResolutionException::BaseResolutionException(std::exception_ptr cause, const IScope& scope,
                                                 const std::type_info& resolvedType, const DI::Key& key,
                                                 std::source_location site)
    : BaseResolutionException(Extend(std::move(cause), ResolutionStackLine(scope, resolvedType, key)), site) {
}

BaseResolutionException::BaseResolutionException(Chain chain, std::source_location site)
    // The cause is recorded as every failure's is, so that whoever handles this one can tell what went wrong.
    : Exception(chain.cause ? chain.rootMessage + "\nResolution stack was:\n" + chain.scopeTrace + "\n"
                            : chain.rootMessage,
                chain.cause, site),
      chain_(std::move(chain)) {}

BaseResolutionException::Chain BaseResolutionException::Extend(std::exception_ptr cause,
                                                               const std::string& line) {
    // Rethrowing a null pointer is undefined, so this case returns early; without a cause, the
    // message omits the resolution stack.
    if (!cause) return {nullptr, "Resolution exception is wrong", "", line};
    try {
        std::rethrow_exception(cause);
    } catch (const BaseResolutionException& inner) {
        return {cause, inner.chain_.rootMessage, inner.StackTrace(), inner.ScopeTrace() + line};
    } catch (...) {
        const ExceptionInfo root = Inspect(cause);
        return {cause, root.message, root.stackTrace, line};
    }
}

std::string BaseResolutionException::StackTrace() const {
    return chain_.stackTrace.empty() ? Exception::StackTrace() : chain_.stackTrace;
}

// The base is built before `disposedObject`, so the text is read from the object before it is
// moved. `object` must not be null.
ObjectDisposeException::ObjectDisposeException(Disposable object, const std::exception_ptr& failure,
                                               std::source_location site)
    : Exception(DisposeFailureText(*object, failure), failure, site), disposedObject(std::move(object)) {}

}  // namespace Tav
